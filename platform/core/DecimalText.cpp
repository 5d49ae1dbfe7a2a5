#include "platform/core/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// The grammar std::from_chars's general format takes, without its inf and nan: the C
// library's strto* take more (blanks, '+', hexadecimal), so the text is checked first.
bool IsDecimal(std::string_view s) {
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == s.size();
}

// strtod and strtof round correctly (glibc and musl alike); the program never changes the
// C locale, so '.' is the decimal point.
template <typename Real, typename Convert>
std::optional<Real> Read(std::string_view text, Convert convert) {
    if (!IsDecimal(text)) return std::nullopt;
    std::string copy(text);
    errno = 0;
    Real value = convert(copy.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    if (errno == ERANGE && value == 0) return std::nullopt;  // underflow to zero
    return value;
}

// The shortest decimal digits that read back as `value` (finite, not negative), closest to
// it among those: digits without trailing zeros and the exponent of the first one.
struct Digits {
    std::string digits;
    int exponent = 0;
};

std::optional<Digits> Candidate(long long mantissa, int exponent, int precision, float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%llde%d", mantissa, exponent - (precision - 1));
    if (std::strtof(text, nullptr) != value) return std::nullopt;
    Digits d{std::to_string(mantissa), exponent};
    int size = static_cast<int>(d.digits.size());
    d.exponent += size - precision;  // 99 + 1 = 100
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

Digits Shortest(float value) {
    if (value == 0) return {"0", 0};
    for (int precision = 1;; ++precision) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        // d.ddde±x, rounded to `precision` digits
        const char* e = std::strchr(text, 'e');
        int exponent = std::atoi(e + 1);
        std::string digits;
        for (const char* c = text; c < e; ++c)
            if (*c != '.') digits += *c;
        long long mantissa = std::atoll(digits.c_str());
        // The rounded digits are the closest (ties to even). At a power of two the gap below
        // is half the gap above, so when they fall short below, the next digits up may
        // still read back.
        for (long long m : {mantissa, mantissa + 1}) {
            if (std::optional<Digits> d = Candidate(m, exponent, precision, value)) return *d;
        }
    }
}

std::string Scientific(const Digits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
}

std::string Fixed(const Digits& d) {
    int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.digits;
    if (n <= d.exponent + 1) return d.digits + std::string(d.exponent + 1 - n, '0');
    return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

}  // namespace

std::optional<double> ReadDecimalDouble(std::string_view text) {
    return Read<double>(text, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::optional<float> ReadDecimalFloat(std::string_view text) {
    return Read<float>(text, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::string ShortestDecimal(float value) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    Digits d = Shortest(std::fabs(value));
    std::string fixed = Fixed(d);
    std::string scientific = Scientific(d);
    if (fixed.size() > scientific.size()) return sign + scientific;
    // A whole number written fixed has all its digits, as printf's "%.0f" gives them.
    if (d.exponent + 1 > static_cast<int>(d.digits.size())) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        fixed = whole;
    }
    return sign + fixed;
}

}  // namespace platform
