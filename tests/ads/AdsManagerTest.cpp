// The broker's roll with network lists the game does not expect: one entry with the
// first network unavailable gives up after a bounded number of rolls, an empty list and
// rolls past the second entry show nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/VideoAdsHelper.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Broker {
    std::unique_ptr<platform::Engine> engine;
    AdsManager* ads = nullptr;
    platform::AdNetworks* networks = nullptr;
};

Broker MakeBroker(std::vector<std::string> networks, bool firstFills) {
    Broker b;
    b.engine = std::make_unique<platform::Engine>(platform::EngineServices{});
    b.engine->RegisterScene(0, "Test", [&b, networks, firstFills](platform::Engine& e) {
        b.networks = &platform::AdNetworks::Of(e);
        b.networks->first().switches.fill = firstFills;
        b.networks->first().switches.loadDelay = 0.1;
        b.networks->second().switches.loadDelay = 0.1;
        e.CreateObject("AdmobManager")->AddComponent<AdmobManager>()->adID3 = "reward";
        e.CreateObject("VideoAdsHelper")->AddComponent<VideoAdsHelper>();
        b.ads = e.CreateObject("AdsManager")->AddComponent<AdsManager>();
        b.ads->adsAPIname = networks;
    });
    b.engine->LoadScene(0);
    b.engine->LoadPendingScene();
    for (int i = 0; i < 30; ++i) b.engine->Frame(kFrame);  // every ad has loaded
    return b;
}

bool Logged(const std::string& part) {
    const auto& lines = platform::Log::Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The banner band holds one banner: a roll for the first network takes the second's shown
// banner away, a roll for the second hides the first's.
TEST(AdsManager, BannerRequestsShowOneNetworksBannerAtATime) {
    Broker b = MakeBroker({"first", "second"}, true);
    std::vector<std::string> seen;
    for (int i = 0; i < 24; ++i) {
        b.ads->AdsManagerShowBanner();
        for (int f = 0; f < 60; ++f) b.engine->Frame(kFrame);
        seen.push_back(b.networks->BannerText());
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "first second"), 0);
    EXPECT_GT(std::count(seen.begin(), seen.end(), "first"), 0);
    EXPECT_GT(std::count(seen.begin(), seen.end(), "second"), 0);
}

TEST(AdsManager, OneNetworkWithoutAnAdGivesUpAfterItsRolls) {
    platform::Log::Clear();
    Broker b = MakeBroker({"first"}, false);
    ASSERT_FALSE(AdmobManager::instance->admobAvailable);
    b.ads->AdsManagerShowRewardVideo();
    b.ads->AdsManagerShowScreenVideo();
    b.ads->AdsManagerShowScreenStill();
    EXPECT_FALSE(b.networks->screen().busy());
    EXPECT_TRUE(Logged("no reward video after 16 rolls"));
    EXPECT_TRUE(Logged("no screen still after 16 rolls"));
}

TEST(AdsManager, OneNetworkWithAnAdServesIt) {
    Broker b = MakeBroker({"first"}, true);
    ASSERT_TRUE(AdmobManager::instance->admobAvailable);
    b.ads->AdsManagerShowRewardVideo();
    EXPECT_EQ(b.networks->ShownText(), "first rewarded");
}

TEST(AdsManager, AnEmptyListShowsNothing) {
    Broker b = MakeBroker({}, true);
    b.ads->AdsManagerShowRewardVideo();
    b.ads->AdsManagerShowBanner();
    b.engine->Frame(kFrame);
    EXPECT_EQ(b.networks->ShownText(), "none");
    EXPECT_EQ(b.networks->BannerText(), "none");
}

TEST(AdsManager, RollsPastTheSecondEntryShowNothing) {
    Broker b = MakeBroker({"first", "second", "third", "fourth"}, true);
    int shown = 0, requests = 40;
    for (int i = 0; i < requests; ++i) {
        b.ads->AdsManagerShowRewardVideo();
        if (b.networks->screen().End(platform::AdOutcome::Closed)) ++shown;
        for (int f = 0; f < 30; ++f) b.engine->Frame(kFrame);  // both reload
    }
    // Half the rolls land on 2 or 3; with 40 requests both outcomes occur.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, requests);
}

}  // namespace
}  // namespace game
