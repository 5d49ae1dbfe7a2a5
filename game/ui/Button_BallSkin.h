// The button that opens the ball-skin panel, with the check mark on the skin in use.
// Hooks: Start (the panel starts hidden). Handlers: OnClicButtonBallSkin.
#pragma once

#include "game/draw/ScreenStates.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class Button_BallSkin : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_BallSkin)
    platform::SceneRef<platform::Object> ballSkinUI;

    void Start() override {
        if (ballSkinUI) ballSkinUI->SetActive(false);
    }
    void OnClicButtonBallSkin();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
