// The home button (on the result screen, the common bar and every scene outside the main
// one): loads the main scene again, which starts every screen afresh.
// Handlers: OnClickToHome.
#pragma once

#include "platform/core/Component.h"

namespace game {

class Button_FinalToHome : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_FinalToHome)
    void OnClickToHome();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
