// Sits on the main screen panel: each time the panel is shown, the drum is filled with
// the balls of the current mode. Hook: OnEnable.
#pragma once

#include "platform/core/Component.h"

namespace game {

class MainUI : public platform::Component {
  public:
    LOTTO_COMPONENT(MainUI)
    void OnEnable() override;
};

}  // namespace game
