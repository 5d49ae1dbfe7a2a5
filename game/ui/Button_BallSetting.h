// The ball-settings button and the panel's close control: shows or hides the panel and
// changes nothing else.
// Handlers: BallSettingTurnOn, BallSettingTurnOff.
#pragma once

#include "game/draw/ScreenStates.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class Button_BallSetting : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_BallSetting)
    platform::SceneRef<platform::Object> BallSettingUI;
    platform::SceneRef<platform::Object>
        MainUI;  // the main screen panel; kept for the scene, unused

    void BallSettingTurnOn() {
        if (!ScreenStates::Permits(Control::Panel, "BallSettingTurnOn")) return;
        if (BallSettingUI) BallSettingUI->SetActive(true);
    }
    void BallSettingTurnOff() {
        if (BallSettingUI) BallSettingUI->SetActive(false);
    }
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
