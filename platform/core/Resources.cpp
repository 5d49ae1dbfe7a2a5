/*
 * Reads whole files from one assets folder, whose path is a static string shared by all calls. The
 * folder is searched for at the first use and kept until SetAssetDirectory replaces it.
 */
#include "platform/core/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/core/AssetLocator.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
std::string& Dir() {
    static std::string dir = [] {
        AssetLocator::Places places = AssetLocator::ForThisProcess();
        if (auto found = AssetLocator::Find(places)) {
            Log::Info("assets: " + found->string());
            return found->string();
        }
        // Missing files are then reported under the folder an install would have made.
        std::string expected = (places.binaryDir / places.installed).lexically_normal().string();
        Log::Error("assets: no folder at " + expected + " and LOTTO_ASSETS names none");
        return expected;
    }();
    return dir;
}
}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& relativePath) {
    std::ifstream in(Dir() + "/" + relativePath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, not nothing; only a failed open gives nothing.
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> Resources::LoadTable(const std::string& name) {
    return LoadText("tables/" + name + ".csv");
}

void Resources::SetAssetDirectory(const std::string& dir) {
    // Dir() runs its search first if this is the first use, then the result is overwritten.
    Dir() = dir;
}
const std::string& Resources::AssetDirectory() {
    return Dir();
}

}  // namespace platform
