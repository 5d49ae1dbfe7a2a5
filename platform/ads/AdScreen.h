// What the simulated ad networks put in front of the player, and the queue that hands
// their events to the game on the main thread. One full-screen ad at a time, whichever
// network shows it; it ends when the player (or the driver) finishes, skips or closes it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AdKind { Banner, Interstitial, Still, Rewarded, Video };
const char* AdKindName(AdKind kind);  // "banner", "interstitial", "still", "rewarded", "video"

// How a full-screen ad ended: watched to the end, skipped before it, or closed.
enum class AdOutcome { Finished, Skipped, Closed };

// What a test or a script can make a network do.
struct AdSwitches {
    bool fill = true;        // loads succeed and placements become ready
    bool failShow = false;   // while on, every show fails
    double loadDelay = 1.0;  // seconds of real time from a load request to its result
};

// Events the networks raise, delivered later from the engine's frame (never re-entrantly
// from inside the call that raised them), as a mobile SDK delivers them on the main thread.
class AdEventQueue {
  public:
    void Post(std::function<void()> event) { pending_.push_back(std::move(event)); }
    void Dispatch();  // runs what was posted before this call; later posts wait a frame
    bool empty() const { return pending_.empty(); }

  private:
    std::vector<std::function<void()>> pending_;
};

class AdScreen {
  public:
    struct Shown {
        std::string network;  // "first" or "second"
        AdKind kind = AdKind::Interstitial;
        std::string unit;    // ad unit or placement id
        double seconds = 0;  // length of the ad
        double left = 0;     // until it has played to the end
        std::function<void(AdOutcome)> onEnd;
    };

    bool busy() const { return shown_.has_value(); }
    const Shown* current() const { return shown_ ? &*shown_ : nullptr; }
    // Puts an ad on screen; false (and nothing shown) while another one is up.
    bool Open(const std::string& network, AdKind kind, const std::string& unit, double seconds,
              std::function<void(AdOutcome)> onEnd);
    bool End(AdOutcome outcome);  // false when nothing is shown
    void Tick(double realDelta);  // the countdown of the ad on screen

  private:
    std::optional<Shown> shown_;
};

}  // namespace platform
