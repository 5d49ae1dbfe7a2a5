#include "game/ui/Button_intro.h"

#include "game/audio/AudioManager.h"

namespace game {

namespace {
void Show(platform::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void Button_intro::Start() {
    Show(camera1, false);
    Show(camera6, true);
}

void Button_intro::OnClickEnter() {
    if (auto* audio = AudioManager::instance.get()) audio->OnClick();
    Show(introUI, false);
    Show(camera1, true);
    Show(mainUI, true);
    Show(camera6, false);
}

void Button_intro::Reflect(platform::Reflector& r) {
    r.Field("mainUI", mainUI);
    r.Field("introUI", introUI);
    r.Field("camera1", camera1);
    r.Field("camera6", camera6);
    r.Handler("OnClickEnter", [this] { OnClickEnter(); });
}

}  // namespace game
