// The turning part: turns its object a quarter turn about z in small timed steps, and
// returns to its resting angles when the machine is reset.
// Hook: Start (records the resting angles). Called by the turn trigger and the pool.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class RotateControl : public platform::Component {
  public:
    LOTTO_COMPONENT(RotateControl)
    int rotationDirection = -1;
    int rotationStep = 10;
    platform::Vec3 currentRotation{};
    platform::Vec3 targetRotation{};
    platform::Vec3 originalRotation{};

    void Start() override;
    void rotateObject();
    void InitializingRotation();
    void Reflect(platform::Reflector& r) override;

  private:
    platform::Routine objectRotationAnimation();
};

}  // namespace game
