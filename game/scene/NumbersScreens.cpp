#include "game/scene/MainScene.h"

namespace game {

// The screens of saved sets, records, past draws, statistics and recommendations.
void BuildNumbersScreens(platform::Engine&, MainSceneRefs&) {}

}  // namespace game
