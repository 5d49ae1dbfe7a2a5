/*
 * Converts between local ticks and their packed decimal text, applying the UTC offset in opposite
 * directions on the way out and back.
 */
#include "game/data/StoredDateTime.h"

#include <charconv>

#include "platform/device/DeviceClock.h"

namespace game {

std::string StoredDateTime::Encode(int64_t localTicks, int64_t offsetSeconds) {
    // With an offset of 32400 s (nine hours), local 09:00 is stored as 00:00 UTC.
    uint64_t utc = static_cast<uint64_t>(localTicks - offsetSeconds * platform::kTicksPerSecond);
    uint64_t packed = (utc & kTickMask) | kLocalFlag;
    // Bit 63 is the sign bit, so encoded text is a negative number.
    return std::to_string(static_cast<int64_t>(packed));
}

std::optional<int64_t> StoredDateTime::DecodeToLocalTicks(const std::string& text,
                                                          platform::DeviceClock& clock) {
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Comparing ptr with end refuses trailing characters, as in "12x"; ec covers text without
    // digits and values beyond 64 bits.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    uint64_t bits = static_cast<uint64_t>(value);
    int64_t ticks = static_cast<int64_t>(bits & kTickMask);
    if (!(bits & kLocalFlag)) return ticks;  // already in the local frame
    return ticks + clock.OffsetAt(ticks) * platform::kTicksPerSecond;
}

}  // namespace game
