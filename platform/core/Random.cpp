#include "platform/core/Random.h"

namespace platform {

void Random::InitState(uint32_t seed) {
    // Spread the seed over the state the same way for every seed, so any 32-bit value works.
    s_[0] = seed;
    for (int i = 1; i < 4; ++i) s_[i] = 1812433253u * (s_[i - 1] ^ (s_[i - 1] >> 30)) + i;
}

uint32_t Random::Next() {
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    // 23 bits over 2^23 - 1 steps reaches both 0 and 1 exactly.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace platform
