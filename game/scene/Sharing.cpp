#include "game/scene/MainScene.h"
#include "game/ui/ShareButton.h"
#include "platform/ui/Widgets.h"

namespace game {

// The share shortcut of the common bar takes a picture of the screen and shares it.
void BuildSharing(platform::Engine&, MainSceneRefs& refs) {
    if (refs.commonButtons.size() < 7) return;
    platform::Object* share = refs.commonButtons[6];
    auto* button = share->GetComponent<platform::Button>();
    button->Wire(share->AddComponent<ShareButton>(), "ShareScreen");
}

}  // namespace game
