// Puts the game together on the engine: the headless engine with the game's scenes, the
// script runner with the driver's extensions (app/driver/GameDriver.h), and the command line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/driver/ScriptDriver.h"

namespace app {

std::unique_ptr<platform::Engine> MakeHeadlessEngine(
    const platform::HostOptions& options, std::unique_ptr<platform::SettingsStore> store);
// Plays a script headless; returns the exit status. `extend` may add to the driver first
// (pictures, say) and is given the driver again after the run to undo that.
int RunScript(const platform::HostOptions& options, const std::string& path,
              const std::function<void(platform::ScriptDriver&, bool done)>& extend = {});
// Parses the shared options (--seed, --store, --lang, --clock, --dev-keys); returns false
// with a message for a bad one. Unknown arguments are left in `rest`.
bool ParseHostOptions(const std::vector<std::string>& args, platform::HostOptions& options,
                      std::vector<std::string>& rest, std::string& error);

struct LaunchArgs {
    bool headless = false;
    std::string script;  // empty without --script
};
// Reads --headless and --script FILE from what ParseHostOptions left; returns false with the
// first argument it does not know in `unknown`.
bool ParseLaunchArgs(const std::vector<std::string>& rest, LaunchArgs& launch,
                     std::string& unknown);
// Runs a program's `main` and turns what escapes it into a message and an exit status: 3 when
// a shipped table breaks its contract, 1 for anything else (a fault of ours, said rather than
// aborted on).
int RunGuarded(const std::function<int()>& main);

}  // namespace app
