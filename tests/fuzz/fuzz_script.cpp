// The whole script driver on a headless game, as `--headless --script` plays it: any script
// ends with exit 0 or 1, never a crash. Inputs asking for long runs are skipped, so each one
// stays within a second or so.
#include <ostream>
#include <sstream>
#include <streambuf>

#include "app/GameHost.h"
#include "app/driver/GameDriver.h"
#include "platform/core/Numbers.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
};

// Whether every line's run time is small: frames, seconds and waits are capped.
bool Short(const std::string& script) {
    std::istringstream in(script);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        if (++lines > 200) return false;
        std::string error;
        const auto t = platform::TokenizeScriptLine(line, error);
        if (t.empty()) continue;
        const auto over = [&](const std::string& v, double max) {
            auto n = platform::ParseDecimal(v, -1e300, 1e300);
            return n && *n > max;
        };
        if (t[0] == "frames" && t.size() > 1 && over(t[1], 120)) return false;
        if ((t[0] == "advance" || t[0] == "advance-game") && t.size() > 1 && over(t[1], 2))
            return false;
        if (t[0] == "until" && over(t.back(), 2)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string script = fuzz::Text(data, size);
    if (!Short(script)) return -1;  // not added to the corpus
    platform::HostOptions options;
    options.storePath = ":memory:";
    options.language = "en";
    options.clock = platform::DeviceMoment{platform::kUnixEpochTicks, 9 * 3600};
    static NullBuffer nothing;
    std::ostream out(&nothing);
    platform::ScriptDriver driver(options, app::MakeHeadlessEngine, out);
    app::RegisterGameQueries(driver);
    std::istringstream in(script);
    const int status = driver.Run(in, "fuzz.script");
    if (status != 0 && status != 1) fuzz::Fail();
    return 0;
}
