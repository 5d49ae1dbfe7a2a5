// What a watched ad gives the player, shared by both ad adapters: the points, the reward
// button's cool-down (for rewarded ads) and the toast.
#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace game {

// An ad can end after the player has left the main scene (a scene button shows a video and
// loads its scene at once); the points then go to the player's saved state, which outlives
// the scene, so they are not lost.
void GrantAdReward(platform::Engine& engine, int points, bool coolDown, const std::string& toast);

}  // namespace game
