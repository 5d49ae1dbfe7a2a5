// Opening a web page in the system browser. Only plain http and https URLs are accepted:
// the text comes from configuration, and anything else (a file: or javascript: URL, an
// option-looking text, control characters) is refused so it cannot change what runs.
#pragma once

#include <string>

namespace platform {

bool IsWebUrl(const std::string& url);  // http:// or https://, a host, no blank or control
// The desktop form of Engine::openUrl: runs `xdg-open URL` without a shell and says whether
// it opened the page (see RunOpener). Refuses (with a log line) what IsWebUrl refuses.
bool OpenUrlInSystemBrowser(const std::string& url);

}  // namespace platform
