// The engine's shared random generator (xorshift128). Every user continues from the
// same sequence, so reseeding it (as the rate of a set does) steers all later draws.
#pragma once

#include <cstdint>

namespace platform {

class Random {
  public:
    explicit Random(uint32_t seed = 1) { InitState(seed); }

    void InitState(uint32_t seed);
    int Range(int minInclusive, int maxExclusive);        // [a, b); returns a when b <= a
    float Range(float minInclusive, float maxInclusive);  // [a, b], both ends reachable
    float Value();                                        // [0, 1], both ends reachable

  private:
    uint32_t Next();
    uint32_t s_[4] = {};
};

}  // namespace platform
