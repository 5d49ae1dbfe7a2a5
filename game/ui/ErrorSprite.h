// The error picture of an automatic restart: once shown, it stays `startLife` seconds of
// game time and hides itself, ready for the next error. A second showing while it is up
// does not restart the count.
// Hooks: Awake (hides itself, so the first error finds it ready), Update.
#pragma once

#include "platform/core/Component.h"

namespace game {

class ErrorSprite : public platform::Component {
  public:
    LOTTO_COMPONENT(ErrorSprite)
    float startLife = 1.0f;

    // NOTE: done on the first activation rather than at the first start: whichever
    // component hides the marker at scene start first would otherwise delay this step to
    // the first error, which would then hide the marker at once.
    void Awake() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override;
    float lifeLeft() const { return life; }

  private:
    float life = 0;
};

}  // namespace game
