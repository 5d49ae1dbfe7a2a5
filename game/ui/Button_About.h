// The about button and the about panel's close control: shows or hides the panel and
// changes nothing else.
// Handlers: AboutTurnOn, AboutTurnOff.
#pragma once

#include "game/draw/ScreenStates.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class Button_About : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_About)
    platform::SceneRef<platform::Object> AboutUI;

    void AboutTurnOn() {
        if (!ScreenStates::Permits(Control::Panel, "AboutTurnOn")) return;
        if (AboutUI) AboutUI->SetActive(true);
    }
    void AboutTurnOff() {
        if (AboutUI) AboutUI->SetActive(false);
    }
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
