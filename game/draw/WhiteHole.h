// The turn trigger: when a ball enters, hides the catch information for a while and,
// after a short delay, starts one quarter turn of the turning part.
// Hook: OnTriggerEnter.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class RotateControl;

class WhiteHole : public platform::Component {
  public:
    LOTTO_COMPONENT(WhiteHole)
    platform::SceneRef<RotateControl> rotateControl;
    platform::SceneRef<platform::Object> catchInfo;
    platform::SceneRef<platform::Object> ingUI;
    float waitTime = 0.5f;
    float blackHoleWaitTime = 5.0f;

    void OnTriggerEnter(platform::Collider& other) override;
    void Reflect(platform::Reflector& r) override;

  private:
    platform::Routine BlackHoleWait();
    platform::Routine SpinRotate();
};

}  // namespace game
