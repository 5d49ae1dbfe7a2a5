#include "game/ui/Button_intro.h"

#include "game/audio/AudioManager.h"

namespace game {

void Button_intro::Start() {
    platform::SetActive(camera1, false);
    platform::SetActive(camera6, true);
}

void Button_intro::OnClickEnter() {
    if (auto* audio = AudioManager::instance.get()) audio->OnClick();
    platform::SetActive(introUI, false);
    platform::SetActive(camera1, true);
    platform::SetActive(mainUI, true);
    platform::SetActive(camera6, false);
}

void Button_intro::Reflect(platform::Reflector& r) {
    r.Field("mainUI", mainUI);
    r.Field("introUI", introUI);
    r.Field("camera1", camera1);
    r.Field("camera6", camera6);
    r.Handler("OnClickEnter", [this] { OnClickEnter(); });
}

}  // namespace game
