// The audio singleton, kept across scene loads: one operation per game event plays its
// clip once, and the sound switch mutes the whole game with a two-second notice.
// Hooks: Awake (singleton kept alive; takes its audio player at once so the sound
// button's start step can use it), Start. Handlers: the event sounds and the switch.
#pragma once

#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace game {

class AudioManager : public platform::Component {
  public:
    LOTTO_COMPONENT(AudioManager)
    static platform::InstanceSlot<AudioManager> instance;

    std::vector<platform::AudioClip> audioClips;
    platform::AudioClip click;
    platform::AudioClip hit;
    platform::Ref<platform::Object> soundOnText;
    platform::Ref<platform::Object> soundOffText;

    void Awake() override;
    void Start() override;

    void OnClick() { Play(6); }
    void OnClickStartLotto() { Play(1); }
    void OnCatch() { Play(2); }
    void OnCheck() { Play(3); }
    void OnFinalResult() { Play(4); }
    void OnClickSave() { Play(5); }
    void OnClickChip() { Play(7); }
    void OnUnClick();
    void OnHit();
    void PlaySound(int num) { Play(num); }

    void OnSoundOnOff();
    void OnSoundOn();
    void OnSoundOff();
    void CheckSoundOnOff();
    void CheckSoundOnOffText();
    bool muted() const { return myAudio && myAudio->mute; }
    void Reflect(platform::Reflector& r) override;

  private:
    void Play(int index);
    platform::Routine WaitAndDeactive(platform::Ref<platform::Object> thisText);
    platform::Ref<platform::AudioSource> myAudio;
};

}  // namespace game
