// The screen that asks the player to hold the phone upright: held sideways, the portrait
// layout would shrink its buttons under a fingertip, so while the window's stage says so
// (platform/core/Stage.h) this panel covers the game, on top of every screen and ad, and
// takes every tap. It lives across scene loads, like the ad objects.
// Hooks: Update (also while an ad pauses the game: shows or hides the panel).
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Object;
}

namespace game {

class TurnUpright : public platform::Component {
  public:
    LOTTO_COMPONENT(TurnUpright)
    platform::Ref<platform::Object> turnUprightUI;

    void Update() override;
    bool UpdatesWhilePaused() const override { return true; }
};

}  // namespace game
