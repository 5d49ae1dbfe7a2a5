/*
 * Shows the second network's ads by placement id and turns their results into points. Both video
 * kinds go through Show, which takes the handler that will receive the result; each handler first
 * lets LogUnwatched sort out ads that earn nothing. The banner works differently: a coroutine
 * polls until its placement is ready, so it can be cancelled while it waits. Start must have
 * initialised the network before ads can be served.
 */
#include "game/ads/VideoAdsHelper.h"

#include "game/ads/AdReward.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

platform::InstanceSlot<VideoAdsHelper> VideoAdsHelper::instance;

void VideoAdsHelper::Awake() {
    if (instance) {
        engine().Destroy(&gameObject());
        return;
    }
    instance.set(this);
    engine().DontDestroyOnLoad(&gameObject());
}

void VideoAdsHelper::Start() {
    Initialize();
}

platform::SecondAdNetwork& VideoAdsHelper::network() {
    return platform::AdNetworks::Of(engine()).second();
}

void VideoAdsHelper::Initialize() {
    network().Initialize(android_game_id);
}

void VideoAdsHelper::ShowRewardedAd() {
    Show(rewarded_video_id, true, &VideoAdsHelper::HandleShowResult);
}

void VideoAdsHelper::ShowInterstitialAd() {
    Show(Interstitial_video_id, false, &VideoAdsHelper::HandleVideoShowResult);
}

void VideoAdsHelper::Show(const std::string& placement, bool rewarded,
                          void (VideoAdsHelper::*handler)(platform::ShowResult)) {
    // A placement that is not ready ends the request silently: no ad, no result callback and so no
    // points.
    if (!network().IsReady(placement)) return;
    platform::SecondAdNetwork::ShowOptions options;
    options.rewarded = rewarded;
    // The result may come after this adapter is gone (engine shutdown): then it is dropped.
    options.resultCallback = [this, handler, alive = AliveToken()](platform::ShowResult r) {
        if (!alive.expired()) (this->*handler)(r);
    };
    network().Show(placement, std::move(options));
}

// Returns true when the ad earned nothing, having logged why; any result other than Failed or
// Skipped counts as watched.
bool VideoAdsHelper::LogUnwatched(platform::ShowResult result) {
    if (result == platform::ShowResult::Failed) {
        platform::Log::Error("The ad failed to be shown.");
        return true;
    }
    if (result == platform::ShowResult::Skipped) {
        platform::Log::Info("The ad was skipped before reaching the end.");
        return true;
    }
    return false;
}

void VideoAdsHelper::HandleShowResult(platform::ShowResult result) {
    if (LogUnwatched(result)) return;
    platform::Log::Info("The ad was successfully shown.");
    GrantAdReward(engine(), 10, true, "LuckyPoint +10");
}

void VideoAdsHelper::HandleVideoShowResult(platform::ShowResult result) {
    if (LogUnwatched(result)) return;
    platform::Log::Info("The ad was successfully shown.");
    // The full-screen video is worth less than the rewarded one and leaves the reward button
    // usable, hence the false.
    GrantAdReward(engine(), 2, false, "LuckyPoint +2");
}

void VideoAdsHelper::ShowVideoAdsBanner() {
    // One polling sequence at a time: a second request replaces the first.
    StopAllCoroutines();
    StartCoroutine(ShowVideoAdsBannerWhenReady());
}

void VideoAdsHelper::HideVideoAdsBanner() {
    StopAllCoroutines();
}

void VideoAdsHelper::RemoveVideoAdsBanner() {
    // Polling must stop first; otherwise a waiting coroutine could put the banner up again after
    // it was removed.
    HideVideoAdsBanner();
    network().HideBanner();
}

// Checks before the first wait, so a ready placement shows without delay; otherwise it asks again
// every half second, with no limit, until it is ready or the coroutine is stopped.
platform::Routine VideoAdsHelper::ShowVideoAdsBannerWhenReady() {
    while (!network().IsReady(bannerPlacement)) co_await platform::WaitForSeconds{0.5};
    network().ShowBanner(bannerPlacement);
}

void VideoAdsHelper::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, android_game_id);
    LOTTO_FIELD(r, ios_game_id);
    LOTTO_FIELD(r, rewarded_video_id);
    LOTTO_FIELD(r, Interstitial_video_id);
    LOTTO_FIELD(r, bannerPlacement);
    LOTTO_FIELD(r, Interstitial_still_id);
    LOTTO_HANDLER(r, ShowVideoAdsReward);
    LOTTO_HANDLER(r, ShowVideoAdsVideo);
    LOTTO_HANDLER(r, ShowVideoAdsBanner);
    LOTTO_HANDLER(r, HideVideoAdsBanner);
    LOTTO_HANDLER(r, RemoveVideoAdsBanner);
    LOTTO_HANDLER(r, Initialize);
}

}  // namespace game
