#include "game/draw/BallSetting.h"

namespace game {

void BallSetting::Start() {
    // Entries 0 to 45 are the ones the exclusion screens switch; the rest are always used.
    for (int n = 0; n <= kHighestNumber; ++n) BallSet[static_cast<size_t>(n)] = true;
}

bool BallSetting::IsUsed(int number) const {
    return number >= 0 && number < static_cast<int>(BallSet.size()) &&
           BallSet[static_cast<size_t>(number)];
}

}  // namespace game
