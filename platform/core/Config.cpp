/*
 * Turns a text of scene values into lookup tables and answers typed queries on them. Parse goes
 * line by line, carries the current section along and stores each value as text under
 * "section.key". The getters convert on every call, so a malformed number is reported when it is
 * read, not when the text is loaded. An absent key gives the caller's fallback or an empty list
 * without a warning.
 */
#include "platform/core/Config.h"

#include <cstdlib>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {
namespace {
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    // A blank string has no first character to keep, and substr would throw on npos.
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char e = s[++i];
            // Any other escaped character stands for itself, so a double backslash gives one; a
            // lone backslash at the end of the value is kept.
            out += e == 'n' ? '\n' : e;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

Config Config::Load(const std::string& relativePath) {
    auto text = Resources::LoadText(relativePath);
    if (!text) {
        Log::Warning("scene values: " + Resources::AssetDirectory() + "/" + relativePath +
                     " is missing; the scene uses its defaults");
        // Parsing empty text still records the source name, and every later lookup then falls
        // back.
        return Parse("", relativePath);
    }
    return Parse(*text, relativePath);
}

Config Config::Parse(const std::string& text, const std::string& sourceName) {
    Config c;
    c.source_ = sourceName;
    std::istringstream in(text);
    std::string line, section;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so the number in a warning matches the file.
        ++number;
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (t.front() == '[' && t.back() == ']') {
            section = t.substr(1, t.size() - 2);
            c.sections_.push_back(section);
            continue;
        }
        // Only the first '=' splits the line, so a value may contain more of them.
        size_t eq = t.find('=');
        if (eq == std::string::npos) {
            Log::Warning(sourceName + ":" + std::to_string(number) +
                         ": expected \"key = value\", the line is ignored");
            continue;
        }
        std::string key = Trim(t.substr(0, eq));
        // Trimming comes before unescaping, so a value can keep a leading blank by writing a
        // backslash before it.
        std::string value = Unescape(Trim(t.substr(eq + 1)));
        std::string full = section.empty() ? key : section + "." + key;
        // Under [Audio], "clips[] = a" appends to the list "Audio.clips", without the brackets; a
        // plain key given twice keeps its last value.
        if (key.size() > 2 && key.ends_with("[]"))
            c.lists_[full.substr(0, full.size() - 2)].push_back(value);
        else
            c.values_[full] = value;
    }
    return c;
}

bool Config::Has(const std::string& key) const {
    return values_.count(key) || lists_.count(key);
}

std::string Config::Text(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Config::Bad(const std::string& key, const std::string& expected) const {
    Log::Warning(source_ + ": " + key + " = \"" + Text(key) + "\" is not " + expected +
                 "; the default is used");
}

int Config::Int(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    // The first test catches text with no number at all, the second catches leftovers: "12px"
    // stops at 'p' and gives the fallback.
    if (end == it->second.c_str() || *end) {
        Bad(key, "an integer");
        return fallback;
    }
    return static_cast<int>(v);
}

float Config::Float(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    if (end == it->second.c_str() || *end) {
        Bad(key, "a number");
        return fallback;
    }
    return v;
}

bool Config::Bool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    Bad(key, "true or false");
    return fallback;
}

std::vector<float> Config::Floats(const std::string& key) const {
    std::vector<float> out;
    std::istringstream in(Text(key));
    // Reading stops at the first word that is not a number, so "1 2 x" yields two values, which
    // Vector then rejects by their count.
    float v;
    while (in >> v) out.push_back(v);
    return out;
}

Vec3 Config::Vector(const std::string& key, Vec3 fallback) const {
    // Tells an absent key, which is no error, from a present one with the wrong count, which is
    // logged.
    if (!values_.count(key)) return fallback;
    auto v = Floats(key);
    if (v.size() != 3) {
        Bad(key, "three numbers \"x y z\"");
        return fallback;
    }
    return {v[0], v[1], v[2]};
}

Color Config::Colour(const std::string& key, Color fallback) const {
    if (!values_.count(key)) return fallback;
    auto v = Floats(key);
    if (v.size() != 3 && v.size() != 4) {
        Bad(key, "a colour \"r g b [a]\"");
        return fallback;
    }
    // Without a fourth number the colour is opaque: "1 0 0" becomes 1, 0, 0, 1.
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

std::vector<std::string> Config::List(const std::string& key) const {
    auto it = lists_.find(key);
    return it == lists_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> Config::Sections() const {
    return sections_;
}

}  // namespace platform
