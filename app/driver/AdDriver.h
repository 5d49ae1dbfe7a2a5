// The driver's commands and queries for the simulated ad networks, so a script can play
// both the player in front of an ad and the network behind it.
//   ad first|second fill on|off        loads succeed / placements become ready
//   ad first|second fail-show on|off   shows fail while on
//   ad first reward AMOUNT TYPE        what the first network reports with a reward
//   ad finish | ad skip | ad close     end the ad on screen
//   queries: ad-shown, banner, ad-ready NETWORK KIND|PLACEMENT, ad-loads first KIND
#pragma once

namespace platform {
class ScriptDriver;
}

namespace app {

void RegisterAdDriver(platform::ScriptDriver& driver);

}  // namespace app
