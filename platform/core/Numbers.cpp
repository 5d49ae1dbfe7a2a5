/*
 * Turns text into range-checked numbers, giving nothing unless the whole text is valid.
 */
#include "platform/core/Numbers.h"

#include <charconv>

#include "platform/core/DecimalText.h"

namespace platform {

const char* const kSeedRule = "give a whole number from 0 to 4294967295";

// Both bounds are included. Overflow sets error, and "12a" stops before the end, so both are
// refused.
std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<uint32_t> ParseSeed(std::string_view text) {
    auto v = ParseWholeNumber(text, 0, UINT32_MAX);
    if (!v) return std::nullopt;
    // The range check above makes this cast lossless.
    return static_cast<uint32_t>(*v);
}

// The bounds are included here too: with 0 to 1, "1.0" passes and "1.5" does not.
std::optional<double> ParseDecimal(std::string_view text, double min, double max) {
    std::optional<double> value = ReadDecimalDouble(text);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

}  // namespace platform
