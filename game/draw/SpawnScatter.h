// Sits on the drum's entry gate beside GateToSphere and moves the gate's spawn point to a
// new random place after each ball the gate lets in. The balls are let in in order of
// number; entering at one point (or at points fixed by their turn) they would start the
// pile in an order the first catch still remembers, and on top of each other they would
// be pushed apart the same way in every draw.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class SpawnScatter : public platform::Component {
  public:
    LOTTO_COMPONENT(SpawnScatter)
    platform::SceneRef<platform::Object> spawn;  // the point it moves (the gate's `gateSpawn`)
    platform::Vec3 center{};                     // in the spawn point's parent frame
    // The new place lies in a flat ring about `center`, evenly over its area.
    float innerRadius = 0.8f;
    float outerRadius = 1.8f;
    float clearance = 0.8f;  // from the last place: more than a ball's width

    void Start() override;  // the first ball, too, enters at a random place
    // Runs after GateToSphere on the same object, so the ball just let in keeps its place.
    void OnTriggerEnter(platform::Collider& other) override;
    void Reflect(platform::Reflector& r) override {
        LOTTO_FIELD(r, spawn);
        LOTTO_FIELD(r, innerRadius);
        LOTTO_FIELD(r, outerRadius);
        LOTTO_FIELD(r, clearance);
    }

  private:
    void MoveOn();
};

}  // namespace game
