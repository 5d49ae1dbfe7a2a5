#include "game/scene/MainScene.h"

namespace game {

// Start-up logo, navigation buttons, skins, visual behaviours and the ad objects.
void BuildNavigation(platform::Engine&, MainSceneRefs&) {}

}  // namespace game
