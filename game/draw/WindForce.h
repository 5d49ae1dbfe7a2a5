// The air stream: a trigger volume inside the drum that, every physics step, moves every
// collider in it a little along the fixed line from the stream toward blackHole. The
// physics world makes the moves in its walk over the step's pairs; this component sets
// their length and direction before each step.
// Hook: FixedUpdate.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class WindForce : public platform::Component {
  public:
    LOTTO_COMPONENT(WindForce)
    int moveSpeed = 10;
    platform::SceneRef<platform::Object> blackHole;

    void FixedUpdate() override;
    void Reflect(platform::Reflector& r) override {
        LOTTO_FIELD(r, moveSpeed);
        LOTTO_FIELD(r, blackHole);
    }
};

}  // namespace game
