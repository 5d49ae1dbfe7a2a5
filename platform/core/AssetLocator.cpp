/*
 * Works out which assets folder this process uses: ForThisProcess gathers the candidates without
 * checking them, then Find tests them in order and returns the first that qualifies.
 */
#include "platform/core/AssetLocator.h"

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {
namespace fs = std::filesystem;

bool IsFolder(const fs::path& p) {
    // The error_code overload makes a path that cannot be examined read as false instead of
    // throwing.
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}
}  // namespace

AssetLocator::Places AssetLocator::ForThisProcess() {
    Places places;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, binaryDir stays empty, which rules out both the installed and
    // the source folder.
    if (!ec) places.binaryDir = exe.parent_path();
    places.installed = LOTTO_INSTALLED_ASSETS;
    const char* env = std::getenv("LOTTO_ASSETS");
    if (env) places.fromEnvironment = env;
    places.buildDir = LOTTO_BUILD_DIR;
    places.sourceAssets = LOTTO_ASSET_DIR;
    return places;
}

std::optional<fs::path> AssetLocator::Find(const Places& places) {
    if (!places.binaryDir.empty()) {
        // Normalising resolves ".." in the text alone: /opt/bin with ../share/lotto-machine gives
        // /opt/share/lotto-machine.
        fs::path beside = (places.binaryDir / places.installed).lexically_normal();
        if (IsFolder(beside)) return beside;
    }
    if (IsFolder(places.fromEnvironment)) return fs::path(places.fromEnvironment);
    if (SameFolder(places.binaryDir, places.buildDir) && IsFolder(places.sourceAssets))
        return places.sourceAssets;
    return std::nullopt;
}

}  // namespace platform
