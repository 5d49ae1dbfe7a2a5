// The sound button: announces the sound state when the scene starts and toggles it on a
// press. Hooks: OnEnable, Start. Handler: OnClickSound.
#pragma once

#include "platform/core/Component.h"

namespace game {

class Button_SoundSetting : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_SoundSetting)
    void OnEnable() override;
    void Start() override;
    void OnClickSound();
    void Reflect(platform::Reflector& r) override { LOTTO_HANDLER(r, OnClickSound); }
};

}  // namespace game
