/*
 * Registers the handler that loads scene index 0, so the main scene has to keep that index.
 */
#include "game/ui/Button_FinalToHome.h"

#include "platform/core/Engine.h"

namespace game {

void Button_FinalToHome::OnClickToHome() {
    engine().LoadScene(0);
}

void Button_FinalToHome::Reflect(platform::Reflector& r) {
    LOTTO_HANDLER(r, OnClickToHome);
}

}  // namespace game
