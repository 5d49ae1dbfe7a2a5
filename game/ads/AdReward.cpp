#include "game/ads/AdReward.h"

#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerState.h"
#include "platform/core/Engine.h"

namespace game {

void GrantAdReward(platform::Engine& engine, int points, bool coolDown, const std::string& toast) {
    // In the main scene its view adds them, keeping the skin it shows and refreshing the
    // points label; after the player left it, the saved state takes them alone.
    if (auto* data = DataManager::instance.get())
        data->PlusPoint(points);
    else
        PlayerState::Of(engine).PlusPoint(points);
    if (coolDown)
        if (auto* ads = AdsManager::instance.get()) ads->RewardButtonCoolDown();
    if (auto* admob = AdmobManager::instance.get()) admob->ShowDebugMessage(toast);
}

}  // namespace game
