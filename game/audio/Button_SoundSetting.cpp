/*
 * Passes the sound button's enable, start and press events on to the AudioManager instance, and
 * does nothing while no instance is registered.
 */
#include "game/audio/Button_SoundSetting.h"

#include "game/audio/AudioManager.h"

namespace game {

void Button_SoundSetting::OnEnable() {
    if (auto* audio = AudioManager::instance.get()) audio->CheckSoundOnOffText();
}

void Button_SoundSetting::Start() {
    if (auto* audio = AudioManager::instance.get()) audio->CheckSoundOnOff();
}

void Button_SoundSetting::OnClickSound() {
    if (auto* audio = AudioManager::instance.get()) audio->OnSoundOnOff();
}

}  // namespace game
