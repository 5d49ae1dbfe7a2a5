// The air stream: a trigger volume inside the drum that, every physics step, moves every
// collider in it a little along the fixed line from the stream toward blackHole.
// Hook: OnTriggerStay.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class WindForce : public platform::Component {
  public:
    LOTTO_COMPONENT(WindForce)
    int moveSpeed = 10;
    platform::Object* blackHole = nullptr;

    void OnTriggerStay(platform::Collider& other) override;
    void Reflect(platform::Reflector& r) override {
        LOTTO_FIELD(r, moveSpeed);
        LOTTO_FIELD(r, blackHole);
    }
};

}  // namespace game
