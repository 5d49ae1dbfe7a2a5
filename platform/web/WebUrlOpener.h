// The page's form of Engine::openUrl: the link opens in a new tab of the browser the game plays
// in, while the touch that asked for it still lets the page open one.
#pragma once

#include <string>

namespace platform::web {

// Opens `url` (http or https only, as on the desktop) in a new tab; false, with a log line,
// when the browser refused to open one (a popup blocker) or the URL was refused. Off the page
// it opens nothing and says so.
bool OpenUrlInNewTab(const std::string& url);

}  // namespace platform::web
