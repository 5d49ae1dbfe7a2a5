/*
 * Plays one-shot clips through the single AudioSource on its own object and keeps the sound switch
 * in that source's mute flag, so there is no second copy of the setting to fall out of step. The
 * event sounds go through Play by clip index, except click and hit, which have their own clips.
 * Switching sets the flag, makes sure the notices of the current scene are known, shows one and
 * hides the other, then starts a coroutine that takes the shown one away.
 */
#include "game/audio/AudioManager.h"

#include <climits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

platform::InstanceSlot<AudioManager> AudioManager::instance;

// The first instance claims the slot and its audio source together, so code that finds the
// instance can use the sound before Start has run. A later copy leaves the slot alone and destroys
// its own object.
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

// The index is checked as a signed number before the cast to size_t, since -1 would otherwise turn
// into a huge index. With 8 clips, 0 to 7 play and 8 only logs the warning.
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
    // Must come before the two SetActive calls: after a scene change the stored references are
    // empty until this finds the new notices.
    CheckSoundOnOffText();
    platform::SetActive(soundOffText.get(), true);
    platform::SetActive(soundOnText.get(), false);
    StartCoroutine(WaitAndDeactive(soundOffText));
}

void AudioManager::OnSoundOn() {
    if (myAudio) myAudio->mute = false;
    CheckSoundOnOffText();
    platform::SetActive(soundOffText.get(), false);
    platform::SetActive(soundOnText.get(), true);
    StartCoroutine(WaitAndDeactive(soundOnText));
}

// Announces the current state without changing it, unlike the two switch methods above.
void AudioManager::CheckSoundOnOff() {
    if (muted()) {
        platform::SetActive(soundOnText.get(), false);
        platform::SetActive(soundOffText.get(), true);
        StartCoroutine(WaitAndDeactive(soundOffText));
    } else {
        platform::SetActive(soundOnText.get(), true);
        platform::SetActive(soundOffText.get(), false);
        StartCoroutine(WaitAndDeactive(soundOnText));
    }
}

void AudioManager::CheckSoundOnOffText() {
    // The notices are the scene's: after a load the old ones are gone, and a new object
    // at the same address is not one of them.
    if (!soundOnText || !soundOffText) {
        soundOnText = engine().FindAny("soundOnText");
        soundOffText = engine().FindAny("soundOffText");
    }
}

// The reference is taken by value so that the coroutine owns a copy across the wait; a C++
// reference parameter could dangle by the time it resumes.
platform::Routine AudioManager::WaitAndDeactive(platform::Ref<platform::Object> thisText) {
    co_await platform::WaitForSeconds{2.0};
    // The notice may have gone with a scene that was left meanwhile.
    platform::SetActive(thisText.get(), false);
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
    // Any clip index: one past the scene's clips plays nothing and says so (PlaySound).
    r.Handler("PlaySound", platform::WholeNumbers{0, INT_MAX}, [this](int n) { PlaySound(n); });
    LOTTO_HANDLER(r, OnSoundOnOff);
    LOTTO_HANDLER(r, OnSoundOn);
    LOTTO_HANDLER(r, OnSoundOff);
}

}  // namespace game
