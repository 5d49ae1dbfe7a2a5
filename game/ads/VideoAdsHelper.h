// The second ad network's adapter, kept across scene loads: a rewarded video (10 points
// and the reward button's cool-down), a full-screen video (2 points) and a banner that is
// shown once its placement is ready. Ads are addressed by placement id.
// Hooks: Awake (singleton kept alive; a later copy removes itself), Start (initialise).
// Handlers: ShowVideoAdsReward, ShowVideoAdsVideo, ShowVideoAdsBanner, HideVideoAdsBanner,
// RemoveVideoAdsBanner.
#pragma once

#include <string>

#include "platform/ads/SecondAdNetwork.h"
#include "platform/core/Component.h"

namespace game {

class VideoAdsHelper : public platform::Component {
  public:
    LOTTO_COMPONENT(VideoAdsHelper)
    static platform::InstanceSlot<VideoAdsHelper> instance;

    std::string android_game_id = "4410271";
    std::string ios_game_id = "4410270";
    std::string rewarded_video_id = "rewardedVideo";
    std::string Interstitial_video_id = "fullScreenVideo";
    std::string bannerPlacement = "topBanner";
    std::string Interstitial_still_id = "fullScreenStill";

    void Awake() override;
    void Start() override;

    void ShowVideoAdsReward() { ShowRewardedAd(); }
    void ShowVideoAdsVideo() { ShowInterstitialAd(); }
    void ShowVideoAdsBanner();
    void HideVideoAdsBanner();
    // Cancels a pending banner and takes a shown one off the screen.
    void RemoveVideoAdsBanner();
    void Initialize();
    void HandleShowResult(platform::ShowResult result);
    void HandleVideoShowResult(platform::ShowResult result);
    void Reflect(platform::Reflector& r) override;

  private:
    void ShowRewardedAd();
    void ShowInterstitialAd();
    void Show(const std::string& placement, bool rewarded,
              void (VideoAdsHelper::*handler)(platform::ShowResult));
    bool LogUnwatched(platform::ShowResult result);
    platform::Routine ShowVideoAdsBannerWhenReady();
    platform::SecondAdNetwork& network();
};

}  // namespace game
