/*
 * Lets a script steer the simulated ad networks and ask about their state. Each command or query
 * first goes through Service, which finds the AdNetworks component in the running engine, and then
 * acts on the first network, the second or the ad on screen. The handlers keep no state of their
 * own; what a script sets lives in the networks. A refusal is a message in `error` together with
 * false or an empty optional, so the query answer "false" is a result and not a failure.
 */
#include "app/driver/AdDriver.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Numbers.h"
#include "platform/driver/ScriptDriver.h"

namespace app {

namespace {

using platform::AdKind;
using platform::AdNetworks;
using platform::AdOutcome;
using platform::AdSwitches;
using platform::Engine;
using platform::ParseWholeNumber;
using platform::ScriptDriver;
using Args = ScriptDriver::Args;

// Null means `error` is already set, so callers just return. The component is looked up again for
// each script line, and no pointer to it is kept between lines.
AdNetworks* Service(ScriptDriver& driver, std::string& error) {
    Engine* engine = driver.engine();
    if (!engine) {
        error = "the game has not started: begin the script with load-scene 0";
        return nullptr;
    }
    auto found = engine->FindComponents<AdNetworks>();
    if (found.empty()) {
        error = "the scene has no ad networks (AdNetworks::Of is called by the scene builder)";
        return nullptr;
    }
    return found.front();
}

// Compares with AdKindName, so scripts use the platform's own spelling. The list is written by
// hand: a new kind stays unknown to scripts until it is added here.
std::optional<AdKind> KindOf(const std::string& name) {
    for (AdKind k :
         {AdKind::Banner, AdKind::Interstitial, AdKind::Still, AdKind::Rewarded, AdKind::Video})
        if (name == platform::AdKindName(k)) return k;
    return std::nullopt;
}

// Any word but finish and skip ends the ad as Closed; AdCommand lets only the three words through.
bool EndAd(AdNetworks& ads, const std::string& how, std::string& error) {
    AdOutcome outcome = how == "finish" ? AdOutcome::Finished
                        : how == "skip" ? AdOutcome::Skipped
                                        : AdOutcome::Closed;
    if (ads.screen().End(outcome)) return true;
    error = "ad " + how + ": no ad is on screen";
    return false;
}

// Reads t[1] before checking the size, so the caller must pass at least two words; AdCommand
// checks that. The size test stands before t[3] in the condition for the same reason.
bool SetSwitch(AdNetworks& ads, const Args& t, std::string& error) {
    AdSwitches* switches = ads.Switches(t[1]);
    if (!switches || t.size() != 4 || (t[3] != "on" && t[3] != "off")) {
        error = "write: ad first|second fill|fail-show on|off";
        return false;
    }
    bool on = t[3] == "on";
    if (t[2] == "fill")
        switches->fill = on;
    else if (t[2] == "fail-show")
        switches->failShow = on;
    else {
        error = "ad " + t[1] + ": the switches are fill and fail-show";
        return false;
    }
    return true;
}

bool AdCommand(ScriptDriver& driver, const Args& t, std::string& error) {
    AdNetworks* ads = Service(driver, error);
    if (!ads) return false;
    if (t.size() == 2 && (t[1] == "finish" || t[1] == "skip" || t[1] == "close"))
        return EndAd(*ads, t[1], error);
    // Tested before the general network branch, where SetSwitch would refuse these five words for
    // not being four. "ad first reward 10 coins" sets the amount to 10 and the type to coins.
    if (t.size() == 5 && t[1] == "first" && t[2] == "reward") {
        auto amount = ParseWholeNumber(t[3], 0, INT_MAX);
        if (!amount) {
            error = "ad first reward: \"" + t[3] + "\" is not a whole number from 0 to " +
                    std::to_string(INT_MAX);
            return false;
        }
        // The upper bound given to the parser is INT_MAX, so the cast cannot lose anything.
        ads->first().rewardAmount = static_cast<int>(*amount);
        ads->first().rewardType = t[4];
        return true;
    }
    if (t.size() >= 2 && (t[1] == "first" || t[1] == "second")) return SetSwitch(*ads, t, error);
    error =
        "write: ad first|second fill|fail-show on|off, ad first reward AMOUNT TYPE, or ad "
        "finish|skip|close";
    return false;
}

std::optional<std::string> Ready(AdNetworks& ads, const Args& a, std::string& error) {
    // The second network goes by placement names, so it is answered before a[1] is read as a kind.
    if (a[0] == "second") return ads.second().IsReady(a[1]) ? "true" : "false";
    auto kind = KindOf(a[1]);
    if (a[0] != "first" || !kind) {
        error =
            "write: ad-ready first KIND (banner, interstitial, still, rewarded) or ad-ready "
            "second PLACEMENT";
        return std::nullopt;
    }
    return ads.first().Ready(*kind) ? "true" : "false";
}

}  // namespace

void RegisterAdDriver(platform::ScriptDriver& driver) {
    driver.AddCommand("ad",
                      [&driver](const Args& t, std::string& e) { return AdCommand(driver, t, e); });
    driver.AddQuery("ad-shown", 0, [&driver](const Args&, std::string& e) {
        auto* ads = Service(driver, e);
        // The optional is spelled out because a plain string and nullopt have no common type for
        // the conditional.
        return ads ? std::optional<std::string>(ads->ShownText()) : std::nullopt;
    });
    driver.AddQuery("banner", 0, [&driver](const Args&, std::string& e) {
        auto* ads = Service(driver, e);
        return ads ? std::optional<std::string>(ads->BannerText()) : std::nullopt;
    });
    driver.AddQuery("ad-ready", 2, [&driver](const Args& a, std::string& e) {
        auto* ads = Service(driver, e);
        return ads ? Ready(*ads, a, e) : std::nullopt;
    });
    driver.AddQuery("ad-loads", 2,
                    [&driver](const Args& a, std::string& e) -> std::optional<std::string> {
                        auto* ads = Service(driver, e);
                        if (!ads) return std::nullopt;
                        auto kind = KindOf(a[1]);
                        if (a[0] != "first" || !kind) {
                            e = "write: ad-loads first KIND";
                            return std::nullopt;
                        }
                        return std::to_string(ads->first().LoadsRequested(*kind));
                    });
}

}  // namespace app
