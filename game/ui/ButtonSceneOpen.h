// A button that leaves for another scene. An ordinary one shows a full-screen ad first;
// the mini-game's one lets the player in only while the day's allowance lasts.
// Handlers: SceneOpen(name).
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class ButtonSceneOpen : public platform::Component {
  public:
    LOTTO_COMPONENT(ButtonSceneOpen)
    bool miniGame = false;

    void SceneOpen(const std::string& name);
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
