#include "platform/web/WebUrlOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE
#endif

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"

namespace platform::web {
namespace {

std::function<void(const std::string&)> gRefused;  // of the tab waiting for its touch's end

#ifdef __EMSCRIPTEN__
// A tab opens only while the page has the player's gesture (the browser's transient
// activation, from a touch's end, a click or a key, for a few seconds): 1 opened, 0 refused,
// 2 left to the touch's end (the finger is still down: site/game-page.js opens it then).
// The new tab gets no handle on the game's page (opener cleared).
// clang-format off
EM_JS(int, LottoOpenTab, (const char* url), {
    if (navigator.userActivation && !navigator.userActivation.isActive) {
        Module.gamePendingTab = UTF8ToString(url);
        Module.gamePendingTabAt = performance.now();
        return 2;
    }
    let tab = null;
    try {
        tab = window.open(UTF8ToString(url), "_blank");
    } catch (e) {
        console.warn("the page could not open a tab: " + e.message);
    }
    if (!tab) return 0;
    try {
        tab.opener = null;
    } catch (e) {
        // a tab of another origin may refuse; it has no handle worth keeping anyway
    }
    return 1;
});
// clang-format on
#else
int LottoOpenTab(const char*) {
    return 0;
}
#endif

}  // namespace

bool OpenUrlInNewTab(const std::string& url, std::function<void(const std::string&)> refused) {
    if (!IsWebUrl(url)) {
        Log::Warning("refused to open \"" + url + "\": only http and https URLs are opened");
        return false;
    }
    const int opened = LottoOpenTab(url.c_str());
    if (opened == 2) {
        gRefused = std::move(refused);
        Log::Info("opening " + url + " in a new tab when the touch ends");
        return true;
    }
    if (!opened) {
        Log::Error("the browser did not open " + url + " in a new tab");
        return false;
    }
    Log::Info("opened " + url + " in a new tab");
    return true;
}

}  // namespace platform::web

// The page's touch ended and the browser did not open the tab that waited for it.
extern "C" EMSCRIPTEN_KEEPALIVE void lotto_tab_refused(const char* url) {
    platform::Log::Error(std::string("the browser did not open ") + url + " in a new tab");
    auto refused = std::move(platform::web::gRefused);
    platform::web::gRefused = nullptr;
    if (refused) refused(url);
}
