/*
 * Drives the first ad network through its ad objects and their callbacks. Awake claims the
 * singleton and the toast service, then Start initialises the network and loads the full-screen
 * ads. Showing an ad only uses an object requested earlier; the closing event then requests the
 * next one. Load events of the rewarded ad set admobAvailable, which AdsManager reads before it
 * sends a request here. An earned reward goes out through GrantAdReward, which comes back to this
 * class for the toast.
 */
#include "game/ads/AdmobManager.h"

#include "game/ads/AdReward.h"
#include "game/ads/VideoAdsHelper.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace game {

platform::InstanceSlot<AdmobManager> AdmobManager::instance;

void AdmobManager::Awake() {
    // A later copy leaves before it registers anything, so the instance slot and the toast
    // provider keep pointing at the first adapter.
    if (instance) {
        engine().Destroy(&gameObject());
        return;
    }
    instance.set(this);
    Toast::provider.set(*this, *this);
    engine().DontDestroyOnLoad(&gameObject());
    RequestBanner();
}

void AdmobManager::Start() {
    network().Initialize(appID);
    RequestRewardedAd();
    RequestInterstitialAd();
    RequestInterstitialStillAd();
}

platform::FirstAdNetwork& AdmobManager::network() {
    return platform::AdNetworks::Of(engine()).first();
}

// ---- requests ----

void AdmobManager::RequestBanner() {
    banner = network().CreateBanner(adID1);
    banner->LoadAd();
    banner->Hide();  // the broker decides when it shows
}

// Makes a new ad object on every call and wires its handlers before LoadAd, so that no load result
// can arrive unheard. Replacing rewardedAd drops this class's hold on the previous ad.
void AdmobManager::RequestRewardedAd() {
    rewardedAd = network().CreateRewardedAd(adID3);
    // The ad lives no longer than this adapter, so the handlers may hold `this`.
    rewardedAd->OnAdLoaded = [this] { HandleRewardedAdLoaded(); };
    rewardedAd->OnAdFailedToLoad = [this](const std::string& m) {
        HandleRewardedAdFailedToLoad(m);
    };
    rewardedAd->OnAdOpening = [this] { HandleRewardedAdOpening(); };
    rewardedAd->OnAdFailedToShow = [this](const std::string& m) {
        HandleRewardedAdFailedToShow(m);
    };
    rewardedAd->OnAdClosed = [this] { HandleRewardedAdClosed(); };
    rewardedAd->OnUserEarnedReward = [this](int amount, const std::string& type) {
        HandleUserEarnedReward(amount, type);
    };
    rewardedAd->LoadAd();
}

// Common to the video and the still interstitial, which differ only in unit id and kind. Both
// report closing to the same handler.
std::shared_ptr<AdmobManager::Interstitial> AdmobManager::RequestInterstitial(
    const std::string& unit, platform::AdKind kind) {
    auto ad = network().CreateInterstitial(unit, kind);
    ad->LoadAd();
    ad->OnAdClosed = [this] { HandleInterstitialClosed(); };
    return ad;
}

void AdmobManager::RequestInterstitialAd() {
    interstitial_ad = RequestInterstitial(adID2, platform::AdKind::Interstitial);
}

void AdmobManager::RequestInterstitialStillAd() {
    interstitialStill_ad = RequestInterstitial(adID2_2, platform::AdKind::Still);
}

// ---- showing ----

void AdmobManager::ShowBanner() {
    if (banner) banner->Show();
}

void AdmobManager::HideBanner() {
    if (banner) banner->Hide();
}

void AdmobManager::ShowInterstitialAd() {
    if (interstitial_ad) interstitial_ad->Show();
}

void AdmobManager::ShowInterstitialStillAd() {
    if (interstitialStill_ad) interstitialStill_ad->Show();
}

void AdmobManager::ShowRewardedAd() {
    // An ad that has not finished loading is not shown later by itself: this call ends with a new
    // request, and the player has to ask again.
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    platform::Log::Info("NOT Loaded Interstitial");
    RequestRewardedAd();
}

// ---- events ----

void AdmobManager::HandleInterstitialClosed() {
    // The closing event does not say which of the two ads it came from, so both are destroyed and
    // both are requested again.
    if (interstitial_ad) interstitial_ad->Destroy();
    if (interstitialStill_ad) interstitialStill_ad->Destroy();
    RequestInterstitialAd();
    RequestInterstitialStillAd();
}

void AdmobManager::HandleRewardedAdLoaded() {
    platform::Log::Info("HandleRewardedAdLoaded event received");
    // AdsManager checks this flag for interstitials as well as rewarded ads, although only the
    // rewarded ad's load events change it.
    admobAvailable = true;
}

void AdmobManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    platform::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    admobAvailable = false;
}

void AdmobManager::HandleRewardedAdOpening() {
    platform::Log::Info("HandleRewardedAdOpening event received");
}

void AdmobManager::HandleRewardedAdFailedToShow(const std::string& message) {
    platform::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    // The fallback pays the same 10 points with the same cool-down, through the second adapter's
    // own result handler. It does nothing if that adapter does not exist or its placement is not
    // ready.
    if (auto* video = VideoAdsHelper::instance.get()) video->ShowVideoAdsReward();
}

void AdmobManager::HandleRewardedAdClosed() {
    platform::Log::Info("HandleRewardedAdClosed event received");
    // Closing is separate from earning: the next ad is requested here whether or not a reward was
    // given.
    RequestRewardedAd();
}

void AdmobManager::HandleUserEarnedReward(int amount, const std::string& type) {
    platform::Log::Info("HandleRewardedAdRewarded event received for " + std::to_string(amount) +
                        " " + type);
    // The network's amount is not the game's: a rewarded ad is always worth 10 points.
    GrantAdReward(engine(), 10, true, "LuckyPoint +10");
}

// ---- toast ----

void AdmobManager::ShowDebugMessage(const std::string& text) {
    if (debugMessageBox) debugMessageBox->SetActive(true);
    if (debugMessage)
        if (auto* label = debugMessage->GetComponent<platform::Text>()) label->text = text;
    // The box is hidden by a coroutine, so this call returns at once and the caller never waits
    // for the toast.
    StartCoroutine(WaitAndDeActiveDebugMessage(1.0f));
}

platform::Routine AdmobManager::WaitAndDeActiveDebugMessage(float time) {
    co_await platform::WaitForSeconds{time};
    if (debugMessageBox) debugMessageBox->SetActive(false);
}

void AdmobManager::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, appID);
    LOTTO_FIELD(r, adID1);
    LOTTO_FIELD(r, adID2);
    LOTTO_FIELD(r, adID2_2);
    LOTTO_FIELD(r, adID3);
    LOTTO_FIELD(r, debugMessageBox);
    LOTTO_FIELD(r, debugMessage);
    LOTTO_FIELD(r, admobAvailable);
    // Registered by hand because it takes a text argument; the handlers below take none.
    r.Handler("ShowDebugMessage", [this](const std::string& t) { ShowDebugMessage(t); });
    LOTTO_HANDLER(r, ShowBanner);
    LOTTO_HANDLER(r, HideBanner);
    LOTTO_HANDLER(r, ShowInterstitialAd);
    LOTTO_HANDLER(r, ShowInterstitialStillAd);
    LOTTO_HANDLER(r, ShowRewardedAd);
    LOTTO_HANDLER(r, RequestInterstitialAd);
    LOTTO_HANDLER(r, RequestInterstitialStillAd);
}

}  // namespace game
