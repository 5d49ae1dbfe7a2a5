/*
 * Makes the panel reference and its opening handler reachable by name.
 */
#include "game/ui/Button_BallSkin.h"

namespace game {

void Button_BallSkin::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, ballSkinUI);
    LOTTO_HANDLER(r, OnClicButtonBallSkin);
}

}  // namespace game
