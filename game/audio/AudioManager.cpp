#include "game/audio/AudioManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

platform::InstanceSlot<AudioManager> AudioManager::instance;

void AudioManager::Awake() {
    if (!instance) {
        instance.set(this);
        myAudio = gameObject().GetComponent<platform::AudioSource>();
    } else {
        engine().Destroy(&gameObject());
    }
    engine().DontDestroyOnLoad(&gameObject());
}

void AudioManager::Start() {
    myAudio = gameObject().GetComponent<platform::AudioSource>();
    CheckSoundOnOffText();
}

void AudioManager::Play(int index) {
    if (index < 0 || index >= static_cast<int>(audioClips.size())) {
        platform::Log::Warning("PlaySound(" + std::to_string(index) + "): audioClips has " +
                               std::to_string(audioClips.size()) + " entries; nothing is played");
        return;
    }
    if (myAudio) myAudio->PlayOneShot(audioClips[static_cast<size_t>(index)]);
}

void AudioManager::OnUnClick() {
    if (myAudio) myAudio->PlayOneShot(click);
}

void AudioManager::OnHit() {
    if (myAudio) myAudio->PlayOneShot(hit);
}

void AudioManager::OnSoundOnOff() {
    if (muted())
        OnSoundOn();
    else
        OnSoundOff();
}

void AudioManager::OnSoundOff() {
    if (myAudio) myAudio->mute = true;
    CheckSoundOnOffText();
    platform::SetActive(soundOffText, true);
    platform::SetActive(soundOnText, false);
    StartCoroutine(WaitAndDeactive(soundOffText));
}

void AudioManager::OnSoundOn() {
    if (myAudio) myAudio->mute = false;
    CheckSoundOnOffText();
    platform::SetActive(soundOffText, false);
    platform::SetActive(soundOnText, true);
    StartCoroutine(WaitAndDeactive(soundOnText));
}

void AudioManager::CheckSoundOnOff() {
    if (muted()) {
        platform::SetActive(soundOnText, false);
        platform::SetActive(soundOffText, true);
        StartCoroutine(WaitAndDeactive(soundOffText));
    } else {
        platform::SetActive(soundOnText, true);
        platform::SetActive(soundOffText, false);
        StartCoroutine(WaitAndDeactive(soundOnText));
    }
}

void AudioManager::CheckSoundOnOffText() {
    auto gone = [this](platform::Object* o) { return !engine().IsLive(o); };
    if (gone(soundOnText) || gone(soundOffText)) {
        soundOnText = engine().FindAny("soundOnText");
        soundOffText = engine().FindAny("soundOffText");
    }
}

platform::Routine AudioManager::WaitAndDeactive(platform::Object* thisText) {
    co_await platform::WaitForSeconds{2.0};
    // The notice may have gone with a scene that was left meanwhile.
    if (engine().IsLive(thisText)) platform::SetActive(thisText, false);
}

void AudioManager::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, soundOnText);
    LOTTO_FIELD(r, soundOffText);
    LOTTO_HANDLER(r, OnClick);
    LOTTO_HANDLER(r, OnClickStartLotto);
    LOTTO_HANDLER(r, OnCatch);
    LOTTO_HANDLER(r, OnCheck);
    LOTTO_HANDLER(r, OnFinalResult);
    LOTTO_HANDLER(r, OnClickSave);
    LOTTO_HANDLER(r, OnClickChip);
    LOTTO_HANDLER(r, OnUnClick);
    LOTTO_HANDLER(r, OnHit);
    r.Handler("PlaySound", [this](const std::string& n) { PlaySound(std::atoi(n.c_str())); });
    LOTTO_HANDLER(r, OnSoundOnOff);
    LOTTO_HANDLER(r, OnSoundOn);
    LOTTO_HANDLER(r, OnSoundOff);
}

}  // namespace game
