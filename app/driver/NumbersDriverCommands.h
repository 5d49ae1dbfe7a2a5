// Driver commands and queries the numbers and game-data scripts use:
//   dev-keys on|off          the developer shortcuts, as --dev-keys gives them; in the
//                            preamble it applies to the engine the first load-scene makes
//   move-to SELECTOR TARGET  teleports an object to the world position of another, as a
//                            ball rolling into a trigger (move-to Spring[BallNumber=7] FinalCheck)
// and the query
//   clickable BUTTON         true when a press would reach the button's handlers
#pragma once

#include "platform/driver/ScriptDriver.h"

namespace app {

void RegisterNumbersDriverCommands(platform::ScriptDriver& driver);

}  // namespace app
