/*
 * Builds an engine that runs without a window, plays scripts on it, and reads the command line.
 * Arguments pass through two stages: ParseHostOptions takes the shared options and leaves the rest
 * in order, then ParseLaunchArgs accepts or refuses what is left. RunScript does not build the
 * engine itself but gives MakeHeadlessEngine to the script driver as its factory. RunGuarded wraps
 * a whole program so that a failure ends in a message and an exit status.
 */
#include "app/GameHost.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/driver/GameDriver.h"
#include "game/data/CSVReader.h"
#include "game/scene/MainScene.h"
#include "platform/audio/Audio.h"
#include "platform/core/Numbers.h"
#include "platform/device/DeviceClock.h"
#include "platform/store/SettingsStore.h"

namespace app {

std::unique_ptr<platform::Engine> MakeHeadlessEngine(
    const platform::HostOptions& options, std::unique_ptr<platform::SettingsStore> store) {
    platform::EngineServices services;
    services.store = std::move(store);
    // A given moment fixes the clock, which makes time-dependent behaviour repeatable; without one
    // the engine follows the system's time.
    services.clock =
        options.clock ? platform::MakeFixedClock(*options.clock) : platform::MakeSystemClock();
    services.audio = std::make_unique<platform::RecordingAudioBackend>();
    services.language = options.language.empty() ? platform::SystemLanguageName()
                                                 : platform::LanguageNameFromCode(options.language);
    services.seed = options.seed;
    auto engine = std::make_unique<platform::Engine>(std::move(services));
    engine->developerKeys = options.devKeys;
    // The scenes are only registered here; loading one is left to whoever drives the engine.
    game::RegisterGameScenes(*engine);
    return engine;
}

int RunScript(const platform::HostOptions& options, const std::string& path,
              const std::function<void(platform::ScriptDriver&, bool done)>& extend) {
    std::ifstream file;
    // The file stream is declared outside the branch because this pointer may refer to it until
    // the run ends.
    std::istream* in = &std::cin;
    if (path != "-") {
        std::error_code ignored;
        // Opening a folder as a stream can succeed on some systems and fail only on reading, so it
        // is refused by name first. The error_code form does not throw; a path that does not exist
        // falls through to the open check.
        if (std::filesystem::is_directory(path, ignored)) {
            std::cerr << "cannot play " << path << ": it is a folder; name a script file\n";
            return 1;
        }
        file.open(path);
        if (!file) {
            std::cerr << "cannot open script " << path << "\n";
            return 1;
        }
        in = &file;
    }
    platform::ScriptDriver driver(options, MakeHeadlessEngine, std::cout);
    RegisterGameQueries(driver);
    if (extend) extend(driver, false);
    int status = driver.Run(*in, path);
    if (extend) extend(driver, true);
    return status;
}

bool ParseHostOptions(const std::vector<std::string>& args, platform::HostOptions& options,
                      std::vector<std::string>& rest, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop does not read it again as an option. Whatever
        // follows is taken as it stands: in "--seed --lang" the text "--lang" is the seed's value
        // and then has to parse as one.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Options are stored as they are read, so after a false return the ones before the bad
        // argument have already been changed.
        if (a == "--seed") {
            auto* v = value();
            if (!v) return false;
            auto seed = platform::ParseSeed(*v);
            if (!seed) {
                error = "--seed " + *v + ": " + platform::kSeedRule;
                return false;
            }
            options.seed = *seed;
        } else if (a == "--store") {
            auto* v = value();
            if (!v) return false;
            // An empty path would quietly keep nothing: a store that lives only with the run
            // has to be asked for by name.
            if (v->empty()) {
                error =
                    "--store needs the path of a store file, or :memory: for a store that "
                    "keeps nothing after the run";
                return false;
            }
            options.storePath = *v;
        } else if (a == "--lang") {
            auto* v = value();
            if (!v) return false;
            options.language = *v;
        } else if (a == "--clock") {
            auto* v = value();
            if (!v) return false;
            platform::DeviceMoment m;
            if (!platform::ParseIsoMoment(*v, m)) {
                error = "--clock " + *v +
                        ": write an ISO 8601 moment with its offset, as "
                        "2026-12-23T10:00:00+09:00";
                return false;
            }
            options.clock = m;
        } else if (a == "--dev-keys") {
            options.devKeys = true;
        } else {
            rest.push_back(a);
        }
    }
    return true;
}

bool ParseLaunchArgs(const std::vector<std::string>& rest, LaunchArgs& launch,
                     std::string& unknown) {
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--headless") {
            // A "--script" with nothing after it fails the bounds test and is reported as the
            // unknown argument.
            launch.headless = true;
        } else if (rest[i] == "--script" && i + 1 < rest.size()) {
            launch.script = rest[++i];
        } else {
            unknown = rest[i];
            return false;
        }
    }
    return true;
}

int RunGuarded(const std::function<int()>& main) {
    try {
        // The status of a normal return passes through unchanged; only an exception is mapped to 3
        // or 1.
        return main();
    } catch (const game::TableContractError& e) {
        std::cerr << "[error] the game cannot start: " << e.what() << "\n";
        return 3;
    } catch (const std::exception& e) {
        std::cerr << "[error] lotto-machine stopped: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
