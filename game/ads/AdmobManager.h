// The first ad network's adapter, kept across scene loads: a top banner, two full-screen
// interstitials (a video and a "still" one) and a rewarded ad, each loaded ahead of time
// and reloaded after it closes; a rewarded ad that cannot show falls back to the second
// network. It also owns the message toast every screen uses (it provides the Toast service):
// one box that shows a text for one second of game time.
// Hooks: Awake (singleton kept alive, a later copy removes itself; banner request),
// Start (initialise and load). Handlers: ShowBanner, HideBanner, ShowInterstitialAd,
// ShowInterstitialStillAd, ShowRewardedAd, RequestInterstitialAd,
// RequestInterstitialStillAd, ShowDebugMessage(text), and the network's event handlers.
#pragma once

#include <memory>
#include <string>

#include "game/services/Toast.h"
#include "platform/ads/FirstAdNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class AdmobManager : public platform::Component, public Toast {
  public:
    LOTTO_COMPONENT(AdmobManager)
    static platform::InstanceSlot<AdmobManager> instance;

    using Interstitial = platform::FirstAdNetwork::InterstitialAd;
    using Rewarded = platform::FirstAdNetwork::RewardedAd;
    using Banner = platform::FirstAdNetwork::BannerView;

    std::shared_ptr<Interstitial> interstitial_ad;
    std::shared_ptr<Interstitial> interstitialStill_ad;
    std::string appID;
    std::string adID1;    // banner
    std::string adID2;    // video interstitial
    std::string adID2_2;  // still interstitial
    std::string adID3;    // rewarded ad
    platform::Ref<platform::Object> debugMessageBox;
    platform::Ref<platform::Object> debugMessage;
    bool admobAvailable = false;
    std::shared_ptr<Banner> banner;
    std::shared_ptr<Rewarded> rewardedAd;

    void Awake() override;
    void Start() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitialAd();
    void ShowInterstitialStillAd();
    void ShowRewardedAd();
    void RequestInterstitialAd();
    void RequestInterstitialStillAd();
    void ShowDebugMessage(const std::string& text) override;

    // The network's events.
    void HandleInterstitialClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(int amount, const std::string& type);

    void Reflect(platform::Reflector& r) override;

  private:
    void RequestBanner();
    void RequestRewardedAd();
    std::shared_ptr<Interstitial> RequestInterstitial(const std::string& unit,
                                                      platform::AdKind kind);
    platform::FirstAdNetwork& network();
    platform::Routine WaitAndDeActiveDebugMessage(float time);
};

}  // namespace game
