// The decimal readers and writer against the standard library's float std::from_chars and
// std::to_chars, which the native build has: the browser build has only these, so a value
// read or written differently would make a script's run differ between the two.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/DecimalText.h"

namespace {

// The pair form of the string constructor is needed because to_chars writes no terminating null;
// `end` is one past the last character written.
std::string StdShortest(float value) {
    char buffer[64];
    // Without a format or precision, to_chars picks the fewest digits that read back to the same
    // float, in fixed or scientific form, whichever is shorter.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// Parses straight into Real, so the float expectation is rounded once from the text rather than
// first to double and then again to float.
template <typename Real>
std::optional<Real> StdRead(std::string_view text) {
    Real value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on a valid prefix: "1.2.3" gives 1.2 and stops at the second point.
    // Requiring `end` to reach the end of the text turns that into a refusal. A value out of
    // range, such as "1e400", fails through `error` instead.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

TEST(DecimalTextTest, WritesWhatToCharsWrites) {
    std::vector<float> values = {0.0f,         -0.0f,
                                 0.1f,         0.5f,
                                 1.0f,         -1.5f,
                                 2.5f,         3.14159f,
                                 100.0f,       1234.5f,
                                 1e10f,        1.2345679e11f,
                                 123456.0f,    1e-5f,
                                 0.0001f,      1.17549435e-38f,
                                 1e-45f,       std::numeric_limits<float>::max(),
                                 16777216.0f,  33554432.0f,
                                 9.999999e-5f, 7e22f};
    // From the smallest subnormal, 2^-149, to the largest finite power, 2^127. Floats just below a
    // normal power of two lie closer together than those above it, so the range of decimals that
    // read back to it is lopsided.
    for (int e = -149; e < 128; ++e) values.push_back(std::ldexp(1.0f, e));  // powers of two
    // A fixed seed gives the same floats on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 50000; ++i) {
        // Random bits, not random values, spread the samples over all exponents and both signs.
        float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // Bit patterns for infinity and NaN are dropped here; the infinities are checked by
        // themselves below.
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) ASSERT_EQ(platform::ShortestDecimal(f), StdShortest(f)) << f;
    EXPECT_EQ(platform::ShortestDecimal(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(platform::ShortestDecimal(-std::numeric_limits<float>::infinity()), "-inf");
}

TEST(DecimalTextTest, ReadsWhatFromCharsReadsAndRefusesTheRest) {
    // Accepted by both, or refused by both: inf and nan the readers refuse on purpose.
    const char* texts[] = {"0",
                           "-0",
                           "1",
                           "-2.5",
                           "0.1",
                           ".5",
                           "5.",
                           "1e3",
                           "1E-3",
                           "2.5e+2",
                           "007",
                           "3.4028235e38",
                           "1e-45",
                           "1e-39",
                           "0.30000000000000004",
                           "123456789012345678901234567890",
                           "",
                           "-",
                           ".",
                           "e5",
                           "1e",
                           "1e+",
                           "+1",
                           " 1",
                           "1 ",
                           "0x10",
                           "1.2.3",
                           "--1",
                           "1e400",
                           "1e-400",
                           "1,5"};
    for (const char* t : texts) {
        // Two empty optionals compare equal, so this also checks that both sides refuse the same
        // texts.
        EXPECT_EQ(platform::ReadDecimalDouble(t), StdRead<double>(t)) << '"' << t << '"';
        EXPECT_EQ(platform::ReadDecimalFloat(t), StdRead<float>(t)) << '"' << t << '"';
    }
    // These can't go in the table above, since from_chars accepts them and StdRead would return a
    // value.
    for (const char* t : {"inf", "nan", "-inf"}) {
        EXPECT_FALSE(platform::ReadDecimalDouble(t)) << t;
        EXPECT_FALSE(platform::ReadDecimalFloat(t)) << t;
    }
    // What one writes, the other reads back.
    for (float f : {0.1f, 1e-45f, 3.4028235e38f, 1.2345679e11f})
        EXPECT_EQ(platform::ReadDecimalFloat(platform::ShortestDecimal(f)), f);
}

}  // namespace
