// Finds the assets folder for the running binary. An installed binary reads the folder its
// install put beside it (<binary's folder>/../share/lotto-machine), so a moved prefix still
// works; then LOTTO_ASSETS, when it is set; a binary run from its own build folder (the game,
// the tests, the benchmarks) reads the source tree's assets. An installed binary never falls
// back to the source tree: it would run from a checkout that may be gone or changed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class AssetLocator {
  public:
    struct Places {
        std::filesystem::path binaryDir;     // the folder of the running binary
        std::filesystem::path installed;     // the assets relative to binaryDir once installed
        std::string fromEnvironment;         // LOTTO_ASSETS, empty when unset
        std::filesystem::path buildDir;      // where the build puts its binaries
        std::filesystem::path sourceAssets;  // the source tree's assets, for the build folder only
    };

    // The places of this process: /proc/self/exe, LOTTO_ASSETS and the paths the build set.
    static Places ForThisProcess();
    // The first of the places that is a folder, or nothing.
    static std::optional<std::filesystem::path> Find(const Places& places);
};

}  // namespace platform
