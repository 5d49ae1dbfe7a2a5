/*
 * Turns clock readings into frame deltas; a clock that steps back gives 0.
 */
#include "platform/desktop/FrameClock.h"

#include <algorithm>

namespace platform {

double FrameClock::Tick(double now) {
    double delta = fresh_ ? kFreshDelta : std::clamp(now - last_, 0.0, kMaxDelta);
    fresh_ = false;
    last_ = now;
    return delta;
}

}  // namespace platform
