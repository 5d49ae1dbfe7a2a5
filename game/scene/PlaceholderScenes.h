// The scenes outside the game that its buttons lead to (the ticket scanner "QRscanner",
// the mini-game, the other scene buttons' scenes): small stand-ins that say what they are
// and lead back home. Their names and texts come from assets/scene/navigation.cfg.
#pragma once

#include "platform/core/Engine.h"

namespace game {

void RegisterPlaceholderScenes(platform::Engine& engine);

}  // namespace game
