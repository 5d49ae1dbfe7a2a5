/*
 * Checks that a text has the form of a web address and hands it to the desktop's opener as a
 * separate argument, logging the outcome.
 */
#include "platform/device/UrlOpener.h"

#include "platform/core/Log.h"
#include "platform/share/Launch.h"

namespace platform {

bool IsWebUrl(const std::string& url) {
    std::string rest;
    if (url.rfind("https://", 0) == 0)
        rest = url.substr(8);
    else if (url.rfind("http://", 0) == 0)
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return false;
    // Unsigned, so bytes of 0x80 and above pass instead of comparing as negative.
    for (unsigned char c : rest)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool OpenUrlInSystemBrowser(const std::string& url) {
    if (!IsWebUrl(url)) {
        Log::Warning("refused to open \"" + url + "\": only http and https URLs are opened");
        return false;
    }
    std::string error;
    if (!RunOpener({"xdg-open", url}, kOpenerPatienceSeconds, error)) {
        Log::Error("could not open " + url + " in the system browser: " + error);
        return false;
    }
    Log::Info("opened " + url + " in the system browser");
    return true;
}

}  // namespace platform
