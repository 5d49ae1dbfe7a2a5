// Drives the 3D label that shows the number just registered: plays its animation when the
// scene starts; the animation's events reset or fade it. Hook: Start.
// Handlers: FinalCheckNumberReset, FadeOut, Enable.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animation;
}

namespace game {

class FinalCheckNumberControl : public platform::Component {
  public:
    LOTTO_COMPONENT(FinalCheckNumberControl)
    platform::SceneRef<platform::Object> FinalCheckNumberText;

    void Start() override;
    void FinalCheckNumberReset();
    void FadeOut();
    void Enable() {}
    void Reflect(platform::Reflector& r) override;

  private:
    platform::SceneRef<platform::Animation> myAnimationComponent;
};

}  // namespace game
