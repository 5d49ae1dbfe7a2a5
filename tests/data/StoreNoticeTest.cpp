// The toast that tells the player the store keeps nothing: at start with a store that could
// not be opened (the game run as a player runs it, in both languages), and again each time a
// store that kept its writes stops keeping them (a browser's storage running full).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameHost.h"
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

}  // namespace
