/*
 * Simulates placements on a clock that Tick advances, with no load requests: a placement is ready
 * once that clock reaches a stored or derived time. Show opens the screen and parks the placement;
 * the callback run when the ad ends sets the next ready time and posts the result. Initialize has
 * to come first, since nothing is ready before it.
 */
#include "platform/ads/SecondAdNetwork.h"

#include <cctype>

#include "platform/core/Log.h"

namespace platform {

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    return "?";
}

void SecondAdNetwork::Initialize(const std::string& gameId) {
    bool digits = !gameId.empty();
    for (char c : gameId) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits)
        Log::Warning("second network: the game id \"" + gameId +
                     "\" is not a decimal number; set android_game_id");
    initialized_ = true;
    initializedAt_ = now_;
}

// A placement has no entry until its first successful show, so its time derives from
// initialisation: initialised at 2 with a delay of 3, it is ready from 5.
double SecondAdNetwork::ReadyAt(const std::string& placement) const {
    auto it = readyAt_.find(placement);
    return it != readyAt_.end() ? it->second : initializedAt_ + switches.loadDelay;
}

bool SecondAdNetwork::IsReady(const std::string& placement) const {
    return initialized_ && switches.fill && !placement.empty() && now_ >= ReadyAt(placement);
}

void SecondAdNetwork::Report(const std::function<void(ShowResult)>& callback, ShowResult result) {
    if (callback) events_.Post([callback, result] { callback(result); });
}

void SecondAdNetwork::Show(const std::string& placement, ShowOptions options) {
    if (!IsReady(placement) || switches.failShow) {
        Log::Warning("second network: placement " + placement + " failed to show");
        return Report(options.resultCallback, ShowResult::Failed);
    }
    AdKind kind = options.rewarded ? AdKind::Rewarded : AdKind::Video;
    auto callback = options.resultCallback;
    bool opened = screen_.Open(
        "second", kind, placement, videoSeconds, [this, placement, callback](AdOutcome outcome) {
            // Reads the clock when the ad ends, so the delay counts from then and not from the
            // opening.
            readyAt_[placement] = now_ + switches.loadDelay;
            Report(callback,
                   outcome == AdOutcome::Finished ? ShowResult::Finished : ShowResult::Skipped);
        });
    if (!opened) return Report(callback, ShowResult::Failed);
    readyAt_[placement] = now_ + 1e12;  // not ready again until this show ends
}

void SecondAdNetwork::ShowBanner(const std::string& placement) {
    // A placement that is not ready leaves the current banner as it was.
    if (IsReady(placement)) banner_ = placement;
}

}  // namespace platform
