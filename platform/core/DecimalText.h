// Decimal text of floating-point numbers, read and written the same way on every build.
// The library's float overloads of std::from_chars and std::to_chars are missing from some
// standard libraries (the browser build's), so the game uses these instead everywhere: one
// code path, and they give what those overloads give (the native tests compare them).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole text is a decimal number: an optional '-', digits with an optional '.' (a digit
// on at least one side), an optional exponent ('e' or 'E', an optional sign, digits). Nothing
// for anything else, and nothing for a number too large or too small for the type.
std::optional<double> ReadDecimalDouble(std::string_view text);
std::optional<float> ReadDecimalFloat(std::string_view text);
// The shortest text that reads back as the same float, fixed or with an exponent, whichever
// is shorter ("0.1", "100", "1e+10", "inf", "-nan").
std::string ShortestDecimal(float value);

}  // namespace platform
