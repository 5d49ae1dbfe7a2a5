// Where the binary finds its assets: the folder an install put beside it wins, then
// LOTTO_ASSETS, and the source tree's assets only for a binary in its build folder, so an
// installed binary never reads a checkout.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/AssetLocator.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A prefix with its binary folder, a build folder beside the source tree's assets, and a
// folder LOTTO_ASSETS can name.
class AssetPlaces : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("asset-places-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        for (const char* dir : {"prefix/bin", "build", "src/assets", "mods"})
            fs::create_directories(root_ / dir);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

enum class Binary { Installed, InBuildFolder };
enum class Env { Unset, Folder, Missing };

struct Case {
    const char* what;
    Binary binary;
    bool installedAssets;
    Env env;
    const char* expected;  // relative to the fixture's root; "" for none
};

TEST_F(AssetPlaces, TheFirstPlaceThatHoldsAFolderWins) {
    const Case cases[] = {
        {"an install's own assets beat LOTTO_ASSETS", Binary::Installed, true, Env::Folder,
         "prefix/share/lotto-machine"},
        {"LOTTO_ASSETS serves a binary without installed assets", Binary::Installed, false,
         Env::Folder, "mods"},
        {"an installed binary never reads the source tree", Binary::Installed, false, Env::Unset,
         ""},
        {"LOTTO_ASSETS naming no folder is passed over", Binary::Installed, false, Env::Missing,
         ""},
        {"the build folder's binary reads the source tree", Binary::InBuildFolder, false,
         Env::Unset, "src/assets"},
        {"LOTTO_ASSETS beats the source tree", Binary::InBuildFolder, false, Env::Folder, "mods"},
    };
    for (const Case& c : cases) {
        fs::remove_all(root_ / "prefix/share");
        if (c.installedAssets) fs::create_directories(root_ / "prefix/share/lotto-machine");
        AssetLocator::Places places;
        places.binaryDir = root_ / (c.binary == Binary::Installed ? "prefix/bin" : "build");
        places.installed = "../share/lotto-machine";
        places.fromEnvironment = c.env == Env::Folder    ? (root_ / "mods").string()
                                 : c.env == Env::Missing ? (root_ / "no-such").string()
                                                         : "";
        places.buildDir = root_ / "build";
        places.sourceAssets = root_ / "src/assets";
        std::optional<fs::path> found = AssetLocator::Find(places);
        if (*c.expected == '\0') {
            EXPECT_FALSE(found) << c.what << ": found " << found->string();
        } else {
            ASSERT_TRUE(found) << c.what;
            EXPECT_EQ(*found, root_ / c.expected) << c.what;
        }
    }
}

TEST(AssetLocator, ThisProcessIsPlacedByItsOwnBinary) {
    AssetLocator::Places places = AssetLocator::ForThisProcess();
    EXPECT_TRUE(fs::equivalent(places.binaryDir, fs::path(LOTTO_BINARY).parent_path()));
}

}  // namespace
}  // namespace platform
