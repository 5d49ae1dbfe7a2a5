// Strict readers of numbers written by people and scripts: the whole text is the number,
// with no blanks, no '+', no trailing text, and it must fit where it goes. Each returns
// nothing for anything else, so a caller can say what it wanted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Decimal digits, after an optional '-'; nothing outside [min, max].
std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max);
// A random seed: a whole number from 0 to 4294967295.
std::optional<uint32_t> ParseSeed(std::string_view text);
extern const char* const kSeedRule;  // how to write one, for error messages
// A finite decimal number, as 2, -0.5 or 1e-3 (no hex, inf or nan); nothing outside [min, max].
std::optional<double> ParseDecimal(std::string_view text, double min, double max);

}  // namespace platform
