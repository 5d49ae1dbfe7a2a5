// The slot a service's provider fills: the provider is a component (kept across scene
// loads, say), so the slot forgets the service the moment its component is gone.
#pragma once

#include "platform/core/Component.h"

namespace game {

template <class Service>
class ServiceSlot {
  public:
    // The provider, or nullptr when none is installed or it has been destroyed.
    Service* get() const { return owner_ ? service_ : nullptr; }
    void set(platform::Component& owner, Service& service) {
        owner_.set(&owner);
        service_ = &service;
    }

  private:
    platform::InstanceSlot<platform::Component> owner_;
    // An interface of the owner, not a scene object of its own: read only while owner_ lives.
    Service* service_ = nullptr;
};

}  // namespace game
