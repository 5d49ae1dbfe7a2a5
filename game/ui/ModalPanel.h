// Sits on a panel that takes the screen for itself (records, number settings, about, skins,
// the recommendation shop and report): when it is shown, any other such panel that is open
// closes, so a second panel replaces the first rather than piling on it. Hook: OnEnable.
#pragma once

#include "platform/core/Component.h"

namespace game {

class ModalPanel : public platform::Component {
  public:
    LOTTO_COMPONENT(ModalPanel)
    void OnEnable() override;
};

}  // namespace game
