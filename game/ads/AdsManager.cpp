/*
 * Picks an ad network by a random roll over adsAPIname and passes the request to that network's
 * adapter. Full-screen requests share Serve, which rolls again while the first network has no ad;
 * banners take a single roll. The same object runs the reward button's cool-down:
 * RewardButtonCoolDown starts it, Update counts it down one per frame, and ShowCoolDownState
 * copies the state to the scene's controls. Because the broker outlives scenes, a new scene's copy
 * gives it fresh controls in Awake.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>

#include "game/ads/AdmobManager.h"
#include "game/ads/VideoAdsHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace game {

platform::InstanceSlot<AdsManager> AdsManager::instance;

void AdsManager::Awake() {
    engine().DontDestroyOnLoad(&gameObject());
    if (instance) {
        // The kept broker takes over the new scene's button: the old one went with its scene.
        instance->AdoptSceneControls(*this);
        engine().Destroy(&gameObject());
        return;
    }
    instance.set(this);
    AdBroker::provider.set(*this, *this);
}

// Takes only the controls, not the copy's count or availability, so a running cool-down carries on
// in the new scene. With 150 frames left, the new label starts at 3.
void AdsManager::AdoptSceneControls(const AdsManager& copy) {
    rewardButton = copy.rewardButton;
    rewardButtonCoolDownImg = copy.rewardButtonCoolDownImg;
    rewardButtonCountText = copy.rewardButtonCountText;
    ShowCoolDownState();
}

void AdsManager::Start() {
    rewardButtonAvailable = true;
    ShowCoolDownState();
}

// Brings all three controls in line with rewardButtonAvailable. Call it after changing the flag or
// the controls; any of them may be missing. The label is written only during a cool-down, as it
// has nothing to count otherwise.
void AdsManager::ShowCoolDownState() {
    if (rewardButtonCoolDownImg) rewardButtonCoolDownImg->SetActive(!rewardButtonAvailable);
    if (rewardButton) rewardButton->interactable = rewardButtonAvailable;
    if (rewardButtonCountText && !rewardButtonAvailable)
        if (auto* label = rewardButtonCountText->GetComponent<platform::Text>())
            label->text = CountdownText(rewardButtonCount);
}

// The count runs in frames; the player reads whole seconds left, at 60 frames a second.
std::string AdsManager::CountdownText(int frames) {
    // Rounds up, so the label reads 0 only when no frames are left: 300 gives 359 / 60 = 5, 61
    // gives 2, 60 and 1 both give 1, and a negative count gives 0.
    return std::to_string((std::max(frames, 0) + 59) / 60);
}

void AdsManager::Update() {
    if (rewardButtonAvailable) return;
    // The button comes back on the update after the count reaches 0: a count of 300 takes 300
    // updates to run down, and the 301st enables it.
    if (rewardButtonCount > 0) {
        --rewardButtonCount;
        if (rewardButtonCountText)
            if (auto* label = rewardButtonCountText->GetComponent<platform::Text>())
                label->text = CountdownText(rewardButtonCount);
        return;
    }
    rewardButtonAvailable = true;
    ShowCoolDownState();
}

void AdsManager::RewardButtonCoolDown() {
    rewardButtonAvailable = false;
    // Calling this during a cool-down starts the full count again.
    rewardButtonCount = rewardButtonCountMax;
    ShowCoolDownState();
}

int AdsManager::Roll() {
    return engine().random.Range(0, static_cast<int>(adsAPIname.size()));
}

void AdsManager::AdsManagerShowBanner() {
    auto* admob = AdmobManager::instance.get();
    auto* video = VideoAdsHelper::instance.get();
    int roll = Roll();
    if (roll == 1) {
        if (admob) admob->HideBanner();
        if (video) video->ShowVideoAdsBanner();
    } else if (roll == 0 && !adsAPIname.empty()) {
        if (admob) admob->ShowBanner();
        // The screen has one banner band: the second network's banner leaves it too, not
        // only its pending request.
        if (video) video->RemoveVideoAdsBanner();
    }
}

void AdsManager::AdsManagerHideBanner() {
    if (auto* admob = AdmobManager::instance.get()) admob->HideBanner();
    if (auto* video = VideoAdsHelper::instance.get()) video->HideVideoAdsBanner();
    platform::Log::Info("all banner hide");
}

// Runs one of two actions depending on the roll. Only a roll of 0 without an available first
// network is repeated; a roll of 1 runs the second action, and a higher roll ends the request with
// nothing shown.
void AdsManager::Serve(const std::string& what, const std::function<void()>& first,
                       const std::function<void()>& second) {
    if (adsAPIname.empty()) {
        platform::Log::Warning("AdsManager: adsAPIname lists no ad network; no " + what +
                               " is shown");
        return;
    }
    // With two networks listed and equally likely, 16 rolls in a row on an unavailable first
    // network happen about once in 65,536 requests. With one network listed it is the normal way
    // to end.
    for (int rolls = 0; rolls < maxRolls; ++rolls) {
        int roll = Roll();
        if (roll == 0) {
            auto* admob = AdmobManager::instance.get();
            // This check also protects the first actions passed in below, which use
            // AdmobManager::instance without testing it.
            if (!admob || !admob->admobAvailable) continue;
            first();
            platform::Log::Info("first network: " + what);
            return;
        }
        if (roll == 1) {
            second();
            platform::Log::Info("second network: " + what);
        }
        return;
    }
    platform::Log::Warning("AdsManager: no " + what + " after " + std::to_string(maxRolls) +
                           " rolls; the first network has no ad and no other network is listed");
}

void AdsManager::AdsManagerShowScreenVideo() {
    Serve(
        "screen video", [] { AdmobManager::instance->ShowInterstitialAd(); },
        [] {
            if (auto* video = VideoAdsHelper::instance.get()) video->ShowVideoAdsVideo();
        });
}

void AdsManager::AdsManagerShowScreenStill() {
    Serve(
        "screen still", [] { AdmobManager::instance->ShowInterstitialStillAd(); },
        [] {
            if (auto* video = VideoAdsHelper::instance.get()) video->ShowVideoAdsVideo();
        });
}

void AdsManager::AdsManagerShowRewardVideo() {
    Serve(
        "reward video", [] { AdmobManager::instance->ShowRewardedAd(); },
        [] {
            if (auto* video = VideoAdsHelper::instance.get()) video->ShowVideoAdsReward();
        });
}

void AdsManager::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, adsAPIname);
    LOTTO_FIELD(r, rewardButtonAvailable);
    LOTTO_FIELD(r, rewardButton);
    LOTTO_FIELD(r, rewardButtonCoolDownImg);
    LOTTO_FIELD(r, rewardButtonCountText);
    LOTTO_FIELD(r, rewardButtonCountMax);
    LOTTO_FIELD(r, rewardButtonCount);
    LOTTO_FIELD(r, maxRolls);
    LOTTO_HANDLER(r, AdsManagerShowBanner);
    LOTTO_HANDLER(r, AdsManagerHideBanner);
    LOTTO_HANDLER(r, AdsManagerShowScreenVideo);
    LOTTO_HANDLER(r, AdsManagerShowScreenStill);
    LOTTO_HANDLER(r, AdsManagerShowRewardVideo);
    LOTTO_HANDLER(r, RewardButtonCoolDown);
}

}  // namespace game
