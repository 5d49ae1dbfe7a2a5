// Scene values read from text files under assets/: "key = value" lines in [Section]s,
// '#' comments, "\n" for a line break inside a value, "key[] = value" appending to a list.
// Each value is read in one place with an explicit default; a bad value is logged with
// the file and key so a designer knows what to fix.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Config {
  public:
    static Config Load(const std::string& relativePath);  // logs a warning when missing
    static Config Parse(const std::string& text, const std::string& sourceName);

    bool Has(const std::string& key) const;
    std::string Text(const std::string& key, const std::string& fallback = "") const;
    int Int(const std::string& key, int fallback) const;
    float Float(const std::string& key, float fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    Vec3 Vector(const std::string& key, Vec3 fallback) const;    // "x y z"
    Color Colour(const std::string& key, Color fallback) const;  // "r g b a" or "r g b"
    std::vector<float> Floats(const std::string& key) const;     // blank-separated numbers
    std::vector<std::string> List(const std::string& key) const;
    std::vector<std::string> Sections() const;
    const std::string& source() const { return source_; }

  private:
    void Bad(const std::string& key, const std::string& expected) const;
    std::string source_;
    std::map<std::string, std::string> values_;
    std::map<std::string, std::vector<std::string>> lists_;
    std::vector<std::string> sections_;
};

}  // namespace platform
