// `lotto-machine monkey`: plays the game headless as a careless player would, tapping live
// buttons (the ones a tap reaches, the draw's own more often than the common bar), random
// points of the layout, ending, skipping or failing ads, switching the ads' fill off, and
// waiting short and long, at random moments. After every frame it checks what must always
// hold; on a breach it stops with the seed, the frame and the last 20 actions (as script
// lines the driver can play back).
//   monkey [--seed N] [--seconds GAME_SECONDS] [--runs K]
// K runs use the seeds N, N+1, ...; the exit status is 1 when any run found a breach.
#pragma once

#include <string>
#include <vector>

namespace app {

int RunMonkeyCommand(const std::vector<std::string>& args);

}  // namespace app
