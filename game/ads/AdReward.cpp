#include "game/ads/AdReward.h"

#include <climits>

#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/data/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"

namespace game {

void GrantAdReward(platform::Engine& engine, int points, bool coolDown, const std::string& toast) {
    if (auto* data = DataManager::instance.get()) {
        data->PlusPoint(points);
    } else {
        engine.store().TransactionRetried([points](platform::SettingsStore& store) {
            long long sum = static_cast<long long>(store.GetInt("Point", 0)) + points;
            store.SetInt("Point", sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
        });
    }
    if (coolDown)
        if (auto* ads = AdsManager::instance.get()) ads->RewardButtonCoolDown();
    if (auto* admob = AdmobManager::instance.get()) admob->ShowDebugMessage(toast);
}

}  // namespace game
