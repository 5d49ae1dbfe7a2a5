/*
 * Makes the panel reference and both click handlers reachable by name.
 */
#include "game/ui/Button_About.h"

namespace game {

void Button_About::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, AboutUI);
    LOTTO_HANDLER(r, AboutTurnOn);
    LOTTO_HANDLER(r, AboutTurnOff);
}

}  // namespace game
