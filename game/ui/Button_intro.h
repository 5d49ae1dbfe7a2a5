// The intro screen's enter button: leaves the intro for the main screen and switches the
// cameras. Hook: Start (intro camera on). Handler: OnClickEnter.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class Button_intro : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_intro)
    platform::Object* mainUI = nullptr;
    platform::Object* introUI = nullptr;
    platform::Object* camera1 = nullptr;
    platform::Object* camera6 = nullptr;

    void Start() override;
    void OnClickEnter();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
