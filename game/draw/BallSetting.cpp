#include "game/draw/BallSetting.h"

namespace game {

void BallSetting::Start() {
    // The entries of numbers with statistics are the ones the exclusion screens switch; the
    // rest are always used.
    BallSet.assign(BallSet.size(), true);
}

bool BallSetting::IsUsed(int number) const {
    return number >= 0 && number < static_cast<int>(BallSet.size()) &&
           BallSet[static_cast<size_t>(number)];
}

}  // namespace game
