#include "game/ui/Button_BallSkin.h"

namespace game {

void Button_BallSkin::Reflect(platform::Reflector& r) {
    r.Field("ballSkinUI", ballSkinUI);
    r.Handler("OnClicButtonBallSkin", [this] { OnClicButtonBallSkin(); });
}

}  // namespace game
