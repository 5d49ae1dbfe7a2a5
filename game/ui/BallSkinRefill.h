// A second handler for the skin panel's confirm control. The confirmation returns every
// ball to the pool; when a mode's panel is showing (a draw can start from there), this
// drops the balls again so the player sees the new skin and the drum is not left empty.
// On the mode choice the drum stays empty, as the way back to the mode choice leaves it.
// Handlers: OnClickRefillDrum.
#pragma once

#include "platform/core/Component.h"

namespace game {

class BallSkinRefill : public platform::Component {
  public:
    LOTTO_COMPONENT(BallSkinRefill)
    void OnClickRefillDrum();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
