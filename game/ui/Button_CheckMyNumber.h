// The ticket-check button: leaves for the scene "QRscanner".
// Handlers: OnClickToCheckUI.
#pragma once

#include "platform/core/Component.h"

namespace game {

class Button_CheckMyNumber : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_CheckMyNumber)
    void OnClickToCheckUI();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
