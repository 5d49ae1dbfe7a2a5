/*
 * Moves the player from the intro to the main screen: Start picks the intro's camera, and the
 * enter tap swaps cameras and panels, then advances the shared ScreenStates only if it is still on
 * Intro.
 */
#include "game/ui/Button_intro.h"

#include "game/audio/AudioManager.h"
#include "game/draw/ModeSelect.h"
#include "game/draw/ScreenStates.h"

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
    // The mode choice, unless a mode was picked before the intro was left.
    if (auto* states = ScreenStates::instance.get(); states && states->state() == Screen::Intro) {
        // Ready is entered only when the mode panel exists and is already off; a missing
        // ModeSelect or panel counts as still choosing.
        auto* modes = ModeSelect::instance.get();
        bool choosing = !modes || !modes->intro || modes->intro->activeSelf();
        states->Enter(choosing ? Screen::ModeChoice : Screen::Ready);
    }
}

void Button_intro::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, mainUI);
    LOTTO_FIELD(r, introUI);
    LOTTO_FIELD(r, camera1);
    LOTTO_FIELD(r, camera6);
    LOTTO_HANDLER(r, OnClickEnter);
}

}  // namespace game
