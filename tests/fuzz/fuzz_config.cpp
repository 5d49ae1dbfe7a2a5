// The scene-value reader on any text, and every getter on every key the text names (and on
// keys it does not): a bad value is logged and the fallback returned, never a crash.
#include <sstream>
#include <string>

#include "platform/core/Config.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    const platform::Config config = platform::Config::Parse(text, "fuzz.cfg");
    std::vector<std::string> keys = {"", "x", "a.b", "[", "x[]"};
    std::string section;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 1 && line.front() == '[' && line.find(']') != std::string::npos)
            section = line.substr(1, line.find(']') - 1);
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
        while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) key.erase(0, 1);
        if (key.size() > 2 && key.compare(key.size() - 2, 2, "[]") == 0) key.resize(key.size() - 2);
        keys.push_back(key);
        keys.push_back(section + "." + key);
    }
    for (const std::string& key : keys) {
        (void)config.Has(key);
        (void)config.Text(key, "fallback");
        (void)config.Int(key, 7);
        (void)config.Float(key, 0.5f);
        (void)config.Bool(key, true);
        (void)config.Vector(key, {1, 2, 3});
        (void)config.Colour(key, {1, 1, 1, 1});
        (void)config.Floats(key);
        (void)config.List(key);
    }
    (void)config.Sections();
    return 0;
}
