#include "platform/web/WebUrlOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"

namespace platform::web {
namespace {

#ifdef __EMSCRIPTEN__
// A tab opens only while the page has the player's touch (the browser's transient
// activation, a few seconds after a tap): the button's click comes in the frame after it.
// The new tab gets no handle on the game's page (opener cleared).
// clang-format off
EM_JS(int, LottoOpenTab, (const char* url), {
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

bool OpenUrlInNewTab(const std::string& url) {
    if (!IsWebUrl(url)) {
        Log::Warning("refused to open \"" + url + "\": only http and https URLs are opened");
        return false;
    }
    if (!LottoOpenTab(url.c_str())) {
        Log::Error("the browser did not open " + url + " in a new tab");
        return false;
    }
    Log::Info("opened " + url + " in a new tab");
    return true;
}

}  // namespace platform::web
