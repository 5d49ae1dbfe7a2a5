// The intro screen's enter button: leaves the intro for the main screen and switches the
// cameras. Hook: Start (intro camera on). Handler: OnClickEnter.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class Button_intro : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_intro)
    platform::SceneRef<platform::Object> mainUI;
    platform::SceneRef<platform::Object> introUI;
    platform::SceneRef<platform::Object> camera1;
    platform::SceneRef<platform::Object> camera6;

    void Start() override;
    void OnClickEnter();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
