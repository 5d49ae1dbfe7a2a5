// Sits on the drum's entry gate beside GateToSphere and moves the gate's spawn point on
// round a circle after each ball the gate lets in, so the next ball lands clear of it
// even when two arrive in one physics step. Balls placed on top of each other would be
// pushed apart the same way in every draw and leave the new pile in an order.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class SpawnSweep : public platform::Component {
  public:
    LOTTO_COMPONENT(SpawnSweep)
    platform::Object* spawn = nullptr;  // the point it moves (the gate's `gateSpawn`)
    platform::Vec3 center{};            // in the spawn point's parent frame; circle horizontal
    float radius = 1.5f;
    float stepDegrees = 137.5f;  // the golden angle: balls in a row land far apart

    // Runs after GateToSphere on the same object, so the ball just let in keeps its place.
    void OnTriggerEnter(platform::Collider& other) override;
    void Reflect(platform::Reflector& r) override {
        r.Field("spawn", spawn);
        r.Field("radius", radius);
        r.Field("stepDegrees", stepDegrees);
    }

  private:
    float degrees_ = 0;
};

}  // namespace game
