// The play clock's stored date format: the decimal text of a signed 64-bit packed
// date-time (ticks of 100 ns since 0001-01-01 in bits 0-61, bit 63 marking local time).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class DeviceClock;
}

namespace game {

class StoredDateTime {
  public:
    static constexpr uint64_t kLocalFlag = 1ull << 63;
    static constexpr uint64_t kTickMask = (1ull << 62) - 1;

    // The device's current local moment, packed as UTC ticks with the local flag.
    static std::string Encode(int64_t localTicks, int64_t offsetSeconds);
    // Local ticks of a stored value, or nothing when the text is not a decimal integer.
    static std::optional<int64_t> DecodeToLocalTicks(const std::string& text,
                                                     platform::DeviceClock& clock);
};

}  // namespace game
