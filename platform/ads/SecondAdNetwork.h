// The second simulated ad network, shaped like an SDK of placements: initialise with a
// game id, ask whether a placement is ready, show it with a result callback (finished,
// skipped or failed), and show a banner for a placement. A placement becomes ready
// `switches.loadDelay` seconds after initialisation and again after each show, while the
// network fills. Results reach the game through the event queue.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/ads/AdScreen.h"

namespace platform {

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult result);  // "Failed", "Skipped", "Finished"

class SecondAdNetwork {
  public:
    struct ShowOptions {
        std::function<void(ShowResult)> resultCallback;
        bool rewarded = false;  // how the ad on screen presents itself
    };

    SecondAdNetwork(AdEventQueue& events, AdScreen& screen) : events_(events), screen_(screen) {}

    AdSwitches switches;
    double videoSeconds = 15;  // length of a video

    void Initialize(const std::string& gameId);
    bool initialized() const { return initialized_; }
    bool IsReady(const std::string& placement) const;
    void Show(const std::string& placement, ShowOptions options);
    void ShowBanner(const std::string& placement);
    void HideBanner() { banner_.clear(); }
    bool BannerVisible() const { return !banner_.empty(); }

    void Tick(double now) { now_ = now; }

  private:
    void Report(const std::function<void(ShowResult)>& callback, ShowResult result);
    double ReadyAt(const std::string& placement) const;

    AdEventQueue& events_;
    AdScreen& screen_;
    bool initialized_ = false;
    double initializedAt_ = 0;
    double now_ = 0;
    std::map<std::string, double> readyAt_;  // placements shown at least once
    std::string banner_;                     // the placement of the banner on screen
};

}  // namespace platform
