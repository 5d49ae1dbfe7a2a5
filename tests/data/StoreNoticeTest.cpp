// The toast that tells the player the store keeps nothing: at start with a store that could
// not be opened (the game run as a player runs it, in both languages), and again each time a
// store that kept its writes stops keeping them (a browser's storage running full); and the
// toast that says the store is busy, with the refused change made once it frees.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "game/data/DataManager.h"
#include "platform/store/MirroredStore.h"
#include "platform/ui/Widgets.h"
#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

const char* const kNotKeptEng = "This device cannot save the game.";
const char* const kNotKeptKor = "이 기기에 게임 기록을 저장할 수 없습니다";

TEST(StoreNotice, AStoreThatCannotBeOpenedIsToldAtStartInThePlayersLanguage) {
    const fs::path folder =
        fs::temp_directory_path() / ("lotto-notice-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "blocker") << "a file where the store's folder should be";
    const struct {
        const char* lang;
        std::string store;
        const char* says;  // nullptr: the notice must not show
    } cases[] = {
        {"en", (folder / "blocker" / "settings.db").string(), kNotKeptEng},
        {"ko", (folder / "blocker" / "settings.db").string(), kNotKeptKor},
        {"en", (folder / "good" / "settings.db").string(), nullptr},
        {"ko", ":memory:", nullptr},
    };
    for (const auto& c : cases) {
        const testgame::GameRun run = testgame::RunGame(
            {"--headless", "--script", "{script}", "--store", c.store, "--lang", c.lang, "--clock",
             "2026-12-23T10:00:00+09:00"},
            "load-scene 0\nframes 2\nprint active DebugMessageBox\nprint text DebugMessage\n"
            // Play goes on: a draw can be chosen and started.
            "until active startUp.startUpUI == false within 3\n"
            "press Button_intro.OnClickEnter\npress ModeSelect.SetMode(sel6in45)\n"
            "advance 2\npress StartButton.OnClickStart\nexpect store Point >= 1\n");
        EXPECT_EQ(run.status, 0) << c.lang << " " << c.store << "\n" << run.output;
        if (c.says) {
            EXPECT_NE(run.output.find("active DebugMessageBox = true"), std::string::npos)
                << run.output;
            EXPECT_NE(run.output.find(std::string("text DebugMessage = ") + c.says),
                      std::string::npos)
                << run.output;
        } else {
            EXPECT_EQ(run.output.find(kNotKeptEng), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find(kNotKeptKor), std::string::npos) << run.output;
        }
    }
    fs::remove_all(folder);
}

// A copy that can be switched between kept and failing.
class SwitchedMirror final : public platform::StoreMirror {
  public:
    bool Loaded() override { return true; }
    std::string Problem() override { return problem; }
    void RequestCopy() override {}
    std::string problem;
};

TEST(StoreNotice, ShowsAgainEachTimeTheStoreStopsKeeping) {
    platform::HostOptions options;
    options.language = "en";
    options.clock = platform::DeviceMoment{};
    ASSERT_TRUE(platform::ParseIsoMoment("2026-12-23T10:00:00+09:00", *options.clock));
    auto mirror = std::make_shared<SwitchedMirror>();
    auto engine = app::MakeHeadlessEngine(
        options, std::make_unique<platform::MirroredStore>(platform::MakeMemoryStore(), mirror));
    engine->LoadScene(0);
    engine->LoadPendingScene();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
    };
    const auto toast = [&] {
        return platform::LabelText(engine->FindAny("DebugMessage")) +
               (engine->Find("DebugMessageBox") ? " (shown)" : " (hidden)");
    };
    frames(150);  // past the start-up toasts
    EXPECT_EQ(toast().find(kNotKeptEng), std::string::npos) << toast();
    for (int round = 0; round < 2; ++round) {
        mirror->problem = "a copy failed: QuotaExceededError";
        frames(1);
        EXPECT_EQ(toast().find(kNotKeptEng), 0u) << round << ": " << toast();
        EXPECT_NE(toast().find("(shown)"), std::string::npos) << round << ": " << toast();
        frames(150);  // it stays failing: shown once, not again
        EXPECT_NE(toast().find("(hidden)"), std::string::npos) << round << ": " << toast();
        mirror->problem.clear();
        frames(1);
    }
}

// Another program holds the store's write lock: a point earned waits the store's 5 s and is
// refused; the player is told the data is busy (each time), a point spent meanwhile is refused
// at once, and once the lock frees both are made, and the label shows them.
TEST(StoreNotice, AChangeRefusedWhileTheStoreIsBusyIsToldAndMadeOnceItFrees) {
    const fs::path folder =
        fs::temp_directory_path() / ("lotto-notice-busy-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "settings.db").string();
    platform::OpenSqliteStore(path)->SetInt("Point", 10);

    platform::HostOptions options;
    options.language = "en";
    options.clock = platform::DeviceMoment{};
    ASSERT_TRUE(platform::ParseIsoMoment("2026-12-23T10:00:00+09:00", *options.clock));
    auto engine = app::MakeHeadlessEngine(options, platform::OpenSqliteStore(path));
    engine->LoadScene(0);
    engine->LoadPendingScene();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
    };
    const auto points = [&] { return platform::LabelText(engine->FindAny("PointText")); };
    frames(150);  // past the start-up toasts
    ASSERT_NE(game::DataManager::instance.get(), nullptr);
    ASSERT_EQ(points(), "My Lucky Coin : 10");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const int change : {+1, -3}) {
        if (change > 0)
            game::DataManager::instance->PlusPoint(change);
        else
            game::DataManager::instance->MinusPoint(-change);
        frames(1);
        EXPECT_EQ(platform::LabelText(engine->FindAny("DebugMessage")),
                  "the game's data is busy; try again")
            << change;
        EXPECT_NE(engine->Find("DebugMessageBox"), nullptr) << change;
        EXPECT_EQ(points(), "My Lucky Coin : 10") << change;
        frames(150);
    }
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    frames(1);
    EXPECT_EQ(points(), "My Lucky Coin : 8");
    EXPECT_EQ(engine->store().GetInt("Point"), 8);
    engine.reset();
    EXPECT_EQ(platform::OpenSqliteStore(path)->GetInt("Point"), 8);
    fs::remove_all(folder);
}

}  // namespace
