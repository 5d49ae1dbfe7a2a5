#include "platform/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {
namespace {
std::string& Dir() {
    static std::string dir = [] {
        const char* env = std::getenv("LOTTO_ASSETS");
        return std::string(env && *env ? env : LOTTO_ASSET_DIR);
    }();
    return dir;
}
}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& relativePath) {
    std::ifstream in(Dir() + "/" + relativePath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> Resources::LoadTable(const std::string& name) {
    return LoadText("tables/" + name + ".csv");
}

void Resources::SetAssetDirectory(const std::string& dir) {
    Dir() = dir;
}
const std::string& Resources::AssetDirectory() {
    return Dir();
}

}  // namespace platform
