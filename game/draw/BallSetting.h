// The use/exclude flag of every ball number (entry n for ball n). Numbers 46 to 90 have
// no exclusion control and are always in use. Hook: Start (every number in use).
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class BallSetting : public platform::Component {
  public:
    LOTTO_COMPONENT(BallSetting)
    static constexpr int kHighestNumber = 90;

    std::vector<bool> BallSet = std::vector<bool>(kHighestNumber + 1, false);

    void Start() override;
    bool IsUsed(int number) const;
    void Reflect(platform::Reflector& r) override { r.Field("BallSet", BallSet); }
};

}  // namespace game
