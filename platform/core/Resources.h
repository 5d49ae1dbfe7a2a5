// Text resources shipped with the game (the data tables, the scene values), found by
// name under the assets folder.
#pragma once

#include <optional>
#include <string>

namespace platform {

class Resources {
  public:
    // The whole text of "<assets>/<relativePath>", or nothing when it does not exist.
    static std::optional<std::string> LoadText(const std::string& relativePath);
    // A table resource by its name without extension: "tables/<name>.csv".
    static std::optional<std::string> LoadTable(const std::string& name);
    static void SetAssetDirectory(const std::string& dir);  // tests point it at a fixture folder
    static const std::string& AssetDirectory();
};

}  // namespace platform
