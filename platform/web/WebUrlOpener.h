// The page's form of Engine::openUrl: the link opens in a new tab of the browser the game plays
// in, while the touch that asked for it still lets the page open one.
#pragma once

#include <functional>
#include <string>

namespace platform::web {

// Opens `url` (http or https only, as on the desktop) in a new tab; false, with a log line,
// when the browser refused to open one (a popup blocker) or the URL was refused. A touch
// reaches the game at its start, before the browser lets a page open a tab: the tab then
// opens in the handler of the touch's end (site/game-page.js), and a refusal there calls
// `refused` with the URL. Off the page it opens nothing and says so.
bool OpenUrlInNewTab(const std::string& url, std::function<void(const std::string&)> refused);

}  // namespace platform::web
