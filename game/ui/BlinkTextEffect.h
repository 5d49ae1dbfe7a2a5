// The blinking start prompt: blank for 0.7 s, then "TAB\nfor\nSTART" for 0.7 s, over and
// over, in game time. Hooks: Start (takes the label on its own object).
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace game {

class BlinkTextEffect : public platform::Component {
  public:
    LOTTO_COMPONENT(BlinkTextEffect)
    platform::SceneRef<platform::Text> flashingText;

    void Start() override;
    void Reflect(platform::Reflector& r) override;

  private:
    platform::Routine BlinkText();
};

}  // namespace game
