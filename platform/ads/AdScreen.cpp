/*
 * Holds the one full-screen ad and the queue of delayed events. An ad enters through Open and
 * leaves through End; Tick only counts down, so a fully played ad stays up until End is called.
 */
#include "platform/ads/AdScreen.h"

#include <algorithm>
#include <utility>

namespace platform {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Still:
            return "still";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Video:
            return "video";
    }
    return "?";
}

void AdEventQueue::Dispatch() {
    // Taken out before the loop, so an event that posts another adds to the emptied pending_ and
    // not to the vector being walked.
    auto due = std::exchange(pending_, {});
    for (auto& event : due) event();
}

bool AdScreen::Open(const std::string& network, AdKind kind, const std::string& unit,
                    double seconds, std::function<void(AdOutcome)> onEnd) {
    if (shown_) return false;
    // The length is passed twice because the time left starts equal to it.
    shown_ = Shown{network, kind, unit, seconds, seconds, std::move(onEnd)};
    return true;
}

bool AdScreen::End(AdOutcome outcome) {
    if (!shown_) return false;
    // Cleared first: the handler may open the next ad.
    auto onEnd = std::move(shown_->onEnd);
    shown_.reset();
    if (onEnd) onEnd(outcome);
    return true;
}

void AdScreen::Tick(double realDelta) {
    // Clamped, so 0.3 s left minus a 0.5 s frame gives 0 and not a negative time.
    if (shown_) shown_->left = std::max(0.0, shown_->left - realDelta);
}

}  // namespace platform
