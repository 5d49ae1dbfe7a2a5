// References to scene objects and components whose lifetime rule is written in their type:
// a Ref reads as null once its target is destroyed, for holders that outlive a scene (the
// components kept across loads, the class-wide instance slots); a SceneRef belongs to the
// scene it was taken in, and using it after a later scene load stops the game at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

class Object;
class Component;

// A pointer to an object or a component that reads as null once its target is destroyed,
// even when a new one has since taken the same address: it holds the target's liveness
// token, not just its address.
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

// A class-wide singleton slot (`static platform::InstanceSlot<T> instance`): a Ref the
// component fills with itself, so it reads as empty once that component is destroyed, as
// with an instance destroyed with an earlier scene.
template <class T>
class InstanceSlot : public Ref<T> {
  public:
    void set(T* p) { Ref<T>::operator=(p); }
};

// How many scenes an engine has loaded; a SceneRef remembers the count it was taken at.
using SceneGeneration = std::uint64_t;
const SceneGeneration& SceneGenerationOf(const Object& object);
const SceneGeneration& SceneGenerationOf(const Component& component);
// Logs which loads the reference spans and aborts: the target may be freed memory by now.
[[noreturn]] void SceneRefUsedAfterLoad(SceneGeneration taken, SceneGeneration now);

// A pointer to an object or a component of the scene it was taken in, held by something that
// goes with that scene. It reads as the plain pointer, at the cost of one comparison; used
// after a later scene load, it stops the game instead of reading what may be freed memory.
// Null carries no scene and may be read at any time.
template <class T>
class SceneRef {
  public:
    SceneRef() = default;
    SceneRef(std::nullptr_t) {}              // NOLINT: converts, as a plain pointer's null does
    SceneRef(T* target) { *this = target; }  // NOLINT: a plain pointer converts
    SceneRef& operator=(T* target) {
        ptr_ = target;
        generation_ = target ? &SceneGenerationOf(*target) : nullptr;
        taken_ = generation_ ? *generation_ : 0;
        return *this;
    }
    T* get() const {
        if (generation_ && *generation_ != taken_) [[unlikely]]
            SceneRefUsedAfterLoad(taken_, *generation_);
        return ptr_;
    }
    operator T*() const { return get(); }  // NOLINT: reads as the pointer it holds
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

  private:
    T* ptr_ = nullptr;
    const SceneGeneration* generation_ = nullptr;  // the engine's count, read on each access
    SceneGeneration taken_ = 0;
};

}  // namespace platform
