/*
 * Registers the one handler through which a button asks the engine for another scene by name.
 */
#include "game/ui/Button_CheckMyNumber.h"

#include "platform/core/Engine.h"

namespace game {

void Button_CheckMyNumber::OnClickToCheckUI() {
    engine().LoadScene("QRscanner");
}

void Button_CheckMyNumber::Reflect(platform::Reflector& r) {
    LOTTO_HANDLER(r, OnClickToCheckUI);
}

}  // namespace game
