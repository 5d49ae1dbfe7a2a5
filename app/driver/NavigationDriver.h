// The driver's additions for screens and ads: the ad networks' commands and queries, and
// the query `url` (the last URL the game handed to the platform, or "none"). Headless,
// the platform's URL opener records the URL instead of starting a browser.
#pragma once

namespace platform {
class ScriptDriver;
}

namespace app {

void RegisterNavigationDriver(platform::ScriptDriver& driver);

}  // namespace app
