#include "game/ui/Button_BallSkin.h"

#include "game/data/DataManager.h"
#include "game/ui/Button_BallSkinProduct.h"
#include "platform/core/Engine.h"

namespace game {

// The panel opens on the skin in use: a selection left from an earlier visit (or skin 0,
// which every load of the scene starts with) would put the check mark on a skin the balls
// do not wear. Confirming without a new pick re-applies the skin in use for nothing.
void Button_BallSkin::OnClicButtonBallSkin() {
    if (!ScreenStates::Permits(Control::Panel, "OnClicButtonBallSkin")) return;
    if (auto* data = DataManager::instance.get()) {
        data->selectedBallNum = data->myBallMat;
        data->selectedBallPrice = 0;
    }
    if (ballSkinUI) ballSkinUI->SetActive(true);
    Button_BallSkinProduct::RefreshAll(engine());
}

void Button_BallSkin::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, ballSkinUI);
    LOTTO_HANDLER(r, OnClicButtonBallSkin);
}

}  // namespace game
