// Which store the page's program opens for a path: one inside the kept folder is the page's
// lasting store (here, with no page around it, a stand-in that says why), any other path the
// store file it names, and ":memory:" memory, as on every build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/driver/ScriptDriver.h"
#include "platform/store/SettingsStore.h"
#include "platform/web/WebStore.h"

namespace {

namespace fs = std::filesystem;

bool Logged(const std::string& text) {
    for (const std::string& line : platform::Log::Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(PageStore, APathInTheKeptFolderOpensThroughThePagesCopy) {
    platform::Log::Clear();
    const fs::path folder =
        fs::temp_directory_path() / ("lotto-page-store-" + std::to_string(getpid()));
    const struct {
        std::string path;
        bool keeps;
        const char* logged;  // nullptr: nothing
    } cases[] = {
        {platform::web::kPageStorePath, false, "the browser keeps no data for the page"},
        {std::string(platform::web::kPageStoreFolder) + "/other/settings.db", false,
         "there is no page here"},
        {(folder / "settings.db").string(), true, nullptr},
        {":memory:", true, nullptr},
    };
    for (const auto& c : cases) {
        platform::Log::Clear();
        platform::HostOptions options;
        options.storePath = c.path;
        platform::web::UsePageStore(options);
        auto store = platform::OpenHostStore(options);
        ASSERT_NE(store, nullptr) << c.path;
        EXPECT_EQ(store->KeepsWrites(), c.keeps) << c.path;
        EXPECT_EQ(store->Transaction([&] { store->SetInt("Point", 1); }), c.keeps) << c.path;
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.path;
        } else {
            EXPECT_TRUE(platform::Log::Lines().empty()) << c.path;
        }
    }
    EXPECT_TRUE(fs::exists(folder / "settings.db"));
    EXPECT_FALSE(fs::exists(platform::web::kPageStoreFolder)) << "nothing is written for the page";
    fs::remove_all(folder);
}

}  // namespace
