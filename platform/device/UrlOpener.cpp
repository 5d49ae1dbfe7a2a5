#include "platform/device/UrlOpener.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"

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
    for (unsigned char c : rest)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

void OpenUrlInSystemBrowser(const std::string& url) {
    if (!IsWebUrl(url)) {
        Log::Warning("refused to open \"" + url + "\": only http and https URLs are opened");
        return;
    }
    // Two forks: the browser's opener is reparented at once, so no child is left to reap.
    pid_t child = ::fork();
    if (child < 0) {
        Log::Error("cannot start xdg-open: fork failed");
        return;
    }
    if (child == 0) {
        if (::fork() == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()),
                                  nullptr};
            ::execvp("xdg-open", argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Log::Info("opened " + url + " in the system browser");
}

}  // namespace platform
