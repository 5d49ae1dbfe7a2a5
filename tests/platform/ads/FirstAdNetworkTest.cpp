// The first simulated network: loads finish after the load delay and fill as switched,
// events arrive from the frame's dispatch and never inside the call that raised them,
// and an ad whose handle is gone raises nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdScreen.h"
#include "platform/ads/FirstAdNetwork.h"

namespace platform {
namespace {

// Stands in for the engine's frame loop with a clock that moves only through Run. The queue and
// the screen are declared before the network, which is built from them and so must be destroyed
// first.
struct Network {
    AdEventQueue events;
    AdScreen screen;
    FirstAdNetwork first{events, screen};
    double now = 0;
    // Tick comes before Dispatch, so a load that finishes in this step is also reported in it.
    // Run(0) delivers waiting events without moving time.
    void Run(double seconds) {
        now += seconds;
        first.Tick(now);
        events.Dispatch();
    }
};

// Writes down each event in order of arrival. The handlers keep a pointer to the recorder, so it
// must stay in place and outlive the ad's events; the tests declare it before the ad.
struct Recorder {
    std::vector<std::string> seen;
    void Attach(FirstAdNetwork::RewardedAd& ad) {
        ad.OnAdLoaded = [this] { seen.push_back("loaded"); };
        ad.OnAdFailedToLoad = [this](const std::string&) { seen.push_back("failed to load"); };
        ad.OnAdOpening = [this] { seen.push_back("opening"); };
        ad.OnAdFailedToShow = [this](const std::string&) { seen.push_back("failed to show"); };
        ad.OnAdClosed = [this] { seen.push_back("closed"); };
        ad.OnUserEarnedReward = [this](int n, const std::string& t) {
            seen.push_back("reward " + std::to_string(n) + " " + t);
        };
    }
};

// With a delay of 1.0, nothing has arrived at 0.9 and the answer is there at 1.1. An unfilled load
// takes the same time but ends in the failure event.
TEST(FirstAdNetwork, LoadsAfterTheDelayAndFillsAsSwitched) {
    for (bool fill : {true, false}) {
        Network n;
        n.first.switches.loadDelay = 1.0;
        n.first.switches.fill = fill;
        Recorder r;
        auto ad = n.first.CreateRewardedAd("unit");
        r.Attach(*ad);
        ad->LoadAd();
        n.Run(0.9);
        EXPECT_TRUE(r.seen.empty());
        n.Run(0.2);
        EXPECT_EQ(r.seen, std::vector<std::string>{fill ? "loaded" : "failed to load"});
        EXPECT_EQ(ad->IsLoaded(), fill);
    }
}

TEST(FirstAdNetwork, RewardedShowEventsComeFromTheDispatch) {
    Network n;
    n.first.rewardAmount = 7;
    Recorder r;
    auto ad = n.first.CreateRewardedAd("unit");
    r.Attach(*ad);
    ad->LoadAd();
    n.Run(2);
    r.seen.clear();
    ad->Show();
    // Show uses up the loaded ad at once, while its opening event waits for the next dispatch.
    EXPECT_TRUE(r.seen.empty());
    EXPECT_FALSE(ad->IsLoaded());
    n.Run(0);
    EXPECT_EQ(r.seen, std::vector<std::string>{"opening"});
    ASSERT_TRUE(n.screen.End(AdOutcome::Finished));
    // End has only queued the reward and the close, so the list still holds just "opening" until
    // the next Run.
    EXPECT_EQ(r.seen.size(), 1u);
    n.Run(0);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"opening", "reward 7 coins", "closed"}));
}

// Two separate causes give the same event: a show switched to fail, which leaves the screen free,
// and a screen held by another network, whose ad must stay in place.
TEST(FirstAdNetwork, FailedShowsAndBusyScreensReportFailedToShow) {
    Network n;
    Recorder r;
    auto ad = n.first.CreateRewardedAd("unit");
    r.Attach(*ad);
    ad->LoadAd();
    n.Run(2);
    n.first.switches.failShow = true;
    ad->Show();
    n.Run(0);
    EXPECT_EQ(r.seen.back(), "failed to show");
    EXPECT_FALSE(n.screen.busy());

    n.first.switches.failShow = false;
    n.screen.Open("second", AdKind::Video, "video", 5, {});
    ad->Show();
    n.Run(0);
    EXPECT_EQ(r.seen.back(), "failed to show");
    EXPECT_EQ(n.screen.current()->network, "second");
}

TEST(FirstAdNetwork, AGoneOrDestroyedAdRaisesNothing) {
    Network n;
    Recorder r;
    auto interstitial = n.first.CreateInterstitial("video", AdKind::Interstitial);
    int closed = 0;
    interstitial->OnAdClosed = [&] { ++closed; };
    interstitial->LoadAd();
    n.Run(2);
    interstitial->Show();
    ASSERT_TRUE(n.screen.busy());
    n.screen.End(AdOutcome::Closed);
    // The handle goes while the close event is still queued. The dispatch must then drop it, since
    // its handler went with the ad.
    interstitial.reset();
    n.Run(0);
    EXPECT_EQ(closed, 0);

    auto rewarded = n.first.CreateRewardedAd("unit");
    r.Attach(*rewarded);
    rewarded->LoadAd();
    // Destroyed while its load is still pending, with the handle kept. Two seconds would have
    // finished the load, yet no event comes and the network has no rewarded ad ready.
    rewarded->Destroy();
    n.Run(2);
    EXPECT_TRUE(r.seen.empty());
    EXPECT_FALSE(n.first.Ready(AdKind::Rewarded));
}

}  // namespace
}  // namespace platform
