// The game's command line as main reads it, one argument a line: the shared options (--seed,
// --store, --lang, --clock, --dev-keys), then --headless and --script. A refusal says why; what
// is accepted writes back to arguments that read the same, and starts the game: a headless
// launch plays its first scene (on a memory store, so a fuzzer makes no files).
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/driver/GameDriver.h"
#include "platform/device/DeviceClock.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string TwoDigits(long long n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// The clock as --clock takes it: local time and its offset from UTC.
std::string IsoText(const platform::DeviceMoment& m) {
    std::string local = platform::FormatLocalTicks(m.utcTicks + m.offsetSeconds * 10'000'000);
    if (local.size() == 19) local[10] = 'T';
    const long long minutes = (m.offsetSeconds < 0 ? -m.offsetSeconds : m.offsetSeconds) / 60;
    return local + (m.offsetSeconds < 0 ? "-" : "+") + TwoDigits(minutes / 60) + ":" +
           TwoDigits(minutes % 60);
}

std::vector<std::string> Written(const platform::HostOptions& o) {
    std::vector<std::string> args = {"--seed", std::to_string(o.seed), "--store", o.storePath};
    if (!o.language.empty()) args.insert(args.end(), {"--lang", o.language});
    if (o.clock) args.insert(args.end(), {"--clock", IsoText(*o.clock)});
    if (o.devKeys) args.push_back("--dev-keys");
    return args;
}

bool Same(const platform::HostOptions& a, const platform::HostOptions& b) {
    const bool sameClock = a.clock.has_value() == b.clock.has_value() &&
                           (!a.clock || (a.clock->utcTicks == b.clock->utcTicks &&
                                         a.clock->offsetSeconds == b.clock->offsetSeconds));
    return a.seed == b.seed && a.storePath == b.storePath && a.language == b.language &&
           a.devKeys == b.devKeys && sameClock;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::vector<std::string> args = Lines(fuzz::Text(data, size));
    if (args.size() > 24) return -1;
    platform::HostOptions options;
    options.storePath = "the default store";  // main's: DefaultStorePath()
    std::vector<std::string> rest;
    std::string error;
    if (!app::ParseHostOptions(args, options, rest, error)) {
        if (error.empty()) fuzz::Fail();
        return 0;
    }
    if (!error.empty() || options.storePath.empty()) fuzz::Fail();
    // What was read, written out again, reads the same.
    platform::HostOptions again;
    std::vector<std::string> none;
    if (!app::ParseHostOptions(Written(options), again, none, error) || !none.empty() ||
        !Same(options, again))
        fuzz::Fail();

    app::LaunchArgs launch;
    std::string unknown;
    if (!app::ParseLaunchArgs(rest, launch, unknown)) {
        bool named = false;
        for (const auto& a : rest) named = named || a == unknown;
        if (!named) fuzz::Fail();
        return 0;
    }
    if (!launch.headless || launch.script.empty()) return 0;
    options.storePath = ":memory:";
    if (!options.clock) options.clock = platform::DeviceMoment{platform::kUnixEpochTicks, 0};
    static NullBuffer nothing;
    std::ostream out(&nothing);
    platform::ScriptDriver driver(options, app::MakeHeadlessEngine, out);
    app::RegisterGameQueries(driver);
    std::istringstream script("load-scene 0\nframes 2\nexpect scene == Main\n");
    if (driver.Run(script, launch.script) != 0) fuzz::Fail();
    return 0;
}
