// The entry gate: a trigger volume that puts an arriving ball inside the drum, makes it
// the drum's child and gives it the drum's physics material. Hook: OnTriggerEnter.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

namespace game {

class GateToSphere : public platform::Component {
  public:
    LOTTO_COMPONENT(GateToSphere)
    platform::SceneRef<platform::Object> gateSpawn;
    platform::SceneRef<platform::Object> sphere;
    platform::PhysicsMaterial pMaterial;

    void OnTriggerEnter(platform::Collider& other) override;
    void Reflect(platform::Reflector& r) override {
        LOTTO_FIELD(r, gateSpawn);
        LOTTO_FIELD(r, sphere);
    }
};

}  // namespace game
