// What a run of the game starts from (seed, store, language, clock), shared by the window,
// the page and the script driver, and the store those options name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/DeviceClock.h"

namespace platform {

class Engine;
class SettingsStore;

struct HostOptions {
    uint32_t seed = 1;
    std::string storePath;  // ":memory:" for a store that lives with the run
    // Opens a store path other than ":memory:"; OpenSqliteStore unless set (the page sets it
    // to keep its store in the browser).
    std::function<std::unique_ptr<SettingsStore>(const std::string& path)> openStore;
    std::string language;  // device language code (ko, en, fr...); empty: the system's
    std::optional<DeviceMoment> clock;
    bool devKeys = false;
};

// The store the options name: memory for ":memory:" (or none), else the file at the path.
std::unique_ptr<SettingsStore> OpenHostStore(const HostOptions& options);

// Makes the engine for a script's first `load-scene`, from the options the script's
// preamble may have changed; the store is the one the preamble wrote into.
using EngineFactory =
    std::function<std::unique_ptr<Engine>(const HostOptions&, std::unique_ptr<SettingsStore>)>;

}  // namespace platform
