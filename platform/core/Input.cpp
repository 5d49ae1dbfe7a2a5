/*
 * Settles how keyboard keys are named, so that names written by hand can be matched with the ones
 * the desktop backend uses. KeyName lowers the case first and IsKeyName then tests the result,
 * since it accepts lower case alone.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/core/Numbers.h"

namespace platform {
namespace {

// The desktop backend's names of the keys beyond letters, digits and f1 to f12.
constexpr std::array<const char*, 18> kNamedKeys = {
    "space",      "return",      "escape",    "backspace",  "tab",      "delete",
    "left",       "right",       "up",        "down",       "home",     "end",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt"};

}  // namespace

const char* const kKeyNameRule =
    "name a letter, a digit, space, return, escape, backspace, tab, delete, left, right, up, "
    "down, home, end, \"left shift\" and the like, or f1 to f12";

std::string KeyName(const std::string& written) {
    std::string name = written;
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

bool IsKeyName(const std::string& name) {
    if (name.size() == 1)
        return std::islower(static_cast<unsigned char>(name[0])) ||
               std::isdigit(static_cast<unsigned char>(name[0]));
    // "f1" to "f12" pass; "f13" is out of range, and the test of name[1] turns away a leading
    // zero, as in "f01".
    if (name.size() > 1 && name[0] == 'f' && ParseWholeNumber(name.substr(1), 1, 12) &&
        name[1] != '0')
        return true;
    return std::find_if(kNamedKeys.begin(), kNamedKeys.end(),
                        [&](const char* k) { return name == k; }) != kNamedKeys.end();
}

}  // namespace platform
