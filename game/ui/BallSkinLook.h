// Dresses the balls in the skin in use: each ball's mesh renderer gets the skin number
// (the desktop window draws that skin's pattern from assets/scene/skins.cfg) and the
// skin's colours, and its printed number the skin's number colour.
// Hooks: Update (applies the skin whenever the one in use changes).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

struct SkinLook {
    int skin = 0;
    platform::Color ball{1, 1, 1, 1};
    platform::Color number{0, 0, 0, 1};
    std::string pattern = "plain";
};

class BallSkinLook : public platform::Component {
  public:
    LOTTO_COMPONENT(BallSkinLook)
    std::vector<SkinLook> looks;  // scene values; the first is used for an unknown number
    int appliedSkin = -1;

    void Update() override;
    void Apply(int skin);
    void Reflect(platform::Reflector& r) override;

  private:
    const SkinLook* LookFor(int skin) const;
};

}  // namespace game
