// Dresses the balls in the skin in use: each ball's mesh renderer gets the skin number
// (the desktop window draws that skin's pattern from assets/scene/skins.cfg) and the
// skin's colours, and its printed number the skin's number colour.
// Hooks: Update (applies the skin whenever the one in use changes).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Config.h"
#include "platform/core/Math.h"

namespace game {

struct SkinLook {
    int skin = 0;
    platform::Color ball{1, 1, 1, 1};
    platform::Color number{0, 0, 0, 1};
    std::string pattern = "plain";
};

// The skin panel's products and the balls' looks come from one [Skin.N] section each of
// scene/skins.cfg (other sections are the panel's layout). N, or the section's `skin` where it
// is given, is the skin number stored under "BallSkin".
bool IsSkinSection(const std::string& section);
// A section whose N is not a whole number from 0 stops the game with what to fix, rather
// than taking skin 0 (or the digits it starts with) and showing two products for one skin.
int SkinNumberOf(const platform::Config& skins, const std::string& section);
// Every skin's look, in the file's order; two sections for one skin number stop the game.
std::vector<SkinLook> ReadSkinLooks(const platform::Config& skins);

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
