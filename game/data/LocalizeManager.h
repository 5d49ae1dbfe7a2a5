// Detects the device language when the scene is created and hands the language code
// ("kor", "eng" or "common") to the game state. Hook: Awake.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class LocalizeManager : public platform::Component {
  public:
    LOTTO_COMPONENT(LocalizeManager)
    void Awake() override;
    void SaveLanguageCode();
    void Reflect(platform::Reflector& r) override { LOTTO_FIELD(r, language); }

  private:
    std::string language;
};

}  // namespace game
