// The ad service of the engine: both simulated networks, the ad on screen and the event
// queue, on one object that survives scene loads. Each frame it finishes due loads,
// counts down the ad on screen, delivers the networks' events and refreshes the ad
// views (AdView) that the desktop window draws.
// Hooks: Update. Handlers: OnClickAdControl (the close / skip control of a full-screen ad).
// NOTE: make it from a scene builder (AdNetworks::Of) so it takes part in the frame.
#pragma once

#include <string>

#include "platform/ads/AdScreen.h"
#include "platform/ads/FirstAdNetwork.h"
#include "platform/ads/SecondAdNetwork.h"
#include "platform/core/Component.h"

namespace platform {

class Engine;
class Object;
class AdView;

class AdNetworks : public Component {
  public:
    LOTTO_COMPONENT(AdNetworks)
    // The engine's service: the one that exists, or a new one on its own kept object.
    static AdNetworks& Of(Engine& engine);

    FirstAdNetwork& first() { return first_; }
    SecondAdNetwork& second() { return second_; }
    AdScreen& screen() { return screen_; }
    AdSwitches* Switches(const std::string& network);  // "first" or "second"; null otherwise

    // What the driver reports: "none" or e.g. "first rewarded"; "none", "first", "second"
    // or "first second" for the banners.
    std::string ShownText() const;
    std::string BannerText() const;

    // Seconds an ad plays before its skip control shows (a still ad may close at once;
    // every ad may close once it has played to the end).
    double interstitialSkipAfter = 3;
    double videoSkipAfter = 5;
    double rewardedSkipAfter = 0;

    AdView* firstBannerView = nullptr;
    AdView* secondBannerView = nullptr;
    AdView* fullScreenView = nullptr;

    void Update() override;
    bool UpdatesWhilePaused() const override { return true; }  // the ad runs on real time
    // Finishes the ad once it has played to the end; before that, skips (or closes) it.
    void OnClickAdControl();
    void Reflect(Reflector& r) override;

  private:
    void RefreshViews();
    bool ControlShown(const AdScreen::Shown& shown) const;
    double SkipAfter(AdKind kind) const;
    float ControlX(const Object& control) const;
    AdEventQueue events_;
    AdScreen screen_;
    FirstAdNetwork first_{events_, screen_};
    SecondAdNetwork second_{events_, screen_};
};

}  // namespace platform
