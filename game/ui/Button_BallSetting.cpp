#include "game/ui/Button_BallSetting.h"

namespace game {

void Button_BallSetting::Reflect(platform::Reflector& r) {
    r.Field("BallSettingUI", BallSettingUI);
    r.Field("MainUI", MainUI);
    r.Handler("BallSettingTurnOn", [this] { BallSettingTurnOn(); });
    r.Handler("BallSettingTurnOff", [this] { BallSettingTurnOff(); });
}

}  // namespace game
