// The use/exclude flag of every ball number (entry n for ball n, up to the most balls of any
// mode). Numbers without statistics (above the statistics mode's balls) have no exclusion
// control and are always in use. Hook: Start (every number in use).
#pragma once

#include <vector>

#include "game/data/GameModes.h"
#include "platform/core/Component.h"

namespace game {

class BallSetting : public platform::Component {
  public:
    LOTTO_COMPONENT(BallSetting)
    std::vector<bool> BallSet =
        std::vector<bool>(static_cast<size_t>(GameModes::Shipped().HighestBall()) + 1, false);

    void Start() override;
    bool IsUsed(int number) const;
    void Reflect(platform::Reflector& r) override { LOTTO_FIELD(r, BallSet); }
};

}  // namespace game
