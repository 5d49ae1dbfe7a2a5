// The driver's extensions for the game, kept apart from the game's rules: everything a script
// can write beyond the driver's built-in commands and queries. The app adds them for
// --headless and the tests add them to their own drivers.
//   the ad networks' commands and queries (AdDriver.h), the opener and `url`
//   (NavigationDriver.h), dev-keys, move-to and `clickable` (NumbersDriverCommands.h), and
//   the query `muted` (whether the game's sound is muted)
#pragma once

namespace platform {
class ScriptDriver;
}

namespace app {

void RegisterGameQueries(platform::ScriptDriver& driver);

}  // namespace app
