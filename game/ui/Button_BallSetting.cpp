/*
 * Makes the two panel references and the open and close handlers reachable by name.
 */
#include "game/ui/Button_BallSetting.h"

namespace game {

void Button_BallSetting::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, BallSettingUI);
    LOTTO_FIELD(r, MainUI);
    LOTTO_HANDLER(r, BallSettingTurnOn);
    LOTTO_HANDLER(r, BallSettingTurnOff);
}

}  // namespace game
