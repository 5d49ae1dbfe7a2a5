// A pointer to an object or a component that reads as null once its target is destroyed,
// even when a new one has since taken the same address: it holds the target's liveness
// token, not just its address.
#pragma once

#include <memory>

namespace platform {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target) { *this = target; }  // NOLINT: a plain pointer converts, as in assignments
    Ref& operator=(T* target) {
        ptr_ = target;
        token_ = target ? target->AliveToken() : std::weak_ptr<void>{};
        return *this;
    }
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace platform
