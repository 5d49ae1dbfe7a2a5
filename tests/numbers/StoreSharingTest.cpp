// The player's store through the game as a player runs it: two copies on one store, a store
// that keeps nothing, and kills at random moments during points, saves and clear-alls.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

class StoreFolder {
  public:
    StoreFolder() {
        std::string pattern = (fs::temp_directory_path() / "lotto-store-game-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp " << pattern;
        path_ = pattern;
    }
    ~StoreFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::vector<std::string> Args(const fs::path& script, const std::string& store,
                              const std::string& lang = "en") {
    return {"--headless",
            "--script",
            script.string(),
            "--store",
            store,
            "--seed",
            "1",
            "--lang",
            lang,
            "--clock",
            "2026-12-23T10:00:00+09:00"};
}

// The set the board shows after these lines, saved by every save below.
const char* const kBoard =
    "load-scene 0\n"
    "until active startUp.startUpUI == false within 3\n"
    "call ModeSelect.SetMode(sel6in45)\n"
    "move-to Spring[BallNumber=3] FinalCheck\nframes 2\n"
    "move-to Spring[BallNumber=11] FinalCheck\nframes 2\n"
    "move-to Spring[BallNumber=19] FinalCheck\nframes 2\n"
    "move-to Spring[BallNumber=27] FinalCheck\nframes 2\n"
    "move-to Spring[BallNumber=36] FinalCheck\nframes 2\n"
    "move-to Spring[BallNumber=44] FinalCheck\nframes 2\n"
    "move-to Spring[BallNumber=7] FinalCheck\n"
    "until active SaveButton == true within 3\n";
const char* const kSet = "3 11 19 27 36 44";

TEST(StoreSharing, TwoCopiesAddingPointsLoseNone) {
    StoreFolder folder;
    const std::string store = (folder.path() / "settings.db").string();
    std::string script = "load-scene 0\n";
    for (int i = 0; i < 300; ++i) script += "call DataManager.PlusPoint(1)\n";
    const fs::path file = folder.path() / "points.script";
    std::ofstream(file) << script;
    // The store exists before both start, as it does for a player who opens the game twice.
    platform::OpenSqliteStore(store)->SetInt("Point", 0);
    const pid_t first = testgame::StartGame(Args(file, store), folder.path() / "first.log");
    const pid_t second = testgame::StartGame(Args(file, store), folder.path() / "second.log");
    EXPECT_EQ(testgame::WaitGame(first), 0) << testgame::ReadText(folder.path() / "first.log");
    EXPECT_EQ(testgame::WaitGame(second), 0) << testgame::ReadText(folder.path() / "second.log");
    EXPECT_EQ(platform::OpenSqliteStore(store)->GetInt("Point"), 600);
}

// No store file can be made (a file stands where its folder should be): the save tells the
// player in their language that nothing was kept, and the button stays for another try.
TEST(StoreSharing, SaveWithoutAStoreSaysItWasNotSaved) {
    const struct {
        const char* lang;
        const char* says;
    } cases[] = {{"en", "The numbers were not saved"}, {"ko", "번호를 저장하지 못했습니다"}};
    for (const auto& c : cases) {
        StoreFolder folder;
        std::ofstream(folder.path() / "blocker") << "a file where the store's folder should be";
        const std::string store = (folder.path() / "blocker" / "settings.db").string();
        const fs::path file = folder.path() / "save.script";
        std::ofstream(file) << kBoard
                            << "press NumbersManager.saveNumbers\n"
                               "expect active SaveSuccessMsg == false\n"
                               "expect active SaveButton == true\n"
                               "print text DebugMessage\n";
        const fs::path log = folder.path() / "game.log";
        EXPECT_EQ(testgame::WaitGame(testgame::StartGame(Args(file, store, c.lang), log)), 0)
            << testgame::ReadText(log);
        const std::string output = testgame::ReadText(log);
        EXPECT_NE(output.find(std::string("text DebugMessage = ") + c.says), std::string::npos)
            << output;
    }
}

// Kills the game at random moments while it adds points, saves the board's set and clears
// the list, all on one store; after each kill the store must open and hold at least every
// point the game had reported stored, and a list that is whole: slots 1..Index hold the set,
// the others are blank. LOTTO_KILLS sets the number of kills (scripts/kill-test.sh: 1,000).
TEST(StoreSharing, KillsDuringSavesLeaveEveryAcknowledgedValueAndWholeLists) {
    int kills = 50;
    if (const char* n = std::getenv("LOTTO_KILLS")) kills = std::max(1, std::atoi(n));
    StoreFolder folder;
    const std::string store = (folder.path() / "settings.db").string();
    std::string script = kBoard;
    for (int i = 0; i < 400; ++i) {
        script += "call DataManager.PlusPoint(1)\nprint store Point\n";
        script += "call NumbersManager.saveNumbers\ncall NumbersManager.MsgClose\n";
        if (i % 7 == 6) script += "call Button_RecordNumbers.RecordNumbersClearAllConfirm\n";
    }
    const fs::path file = folder.path() / "kill.script";
    std::ofstream(file) << script;
    std::mt19937 random(20261224);
    const std::regex acknowledged("store Point = ([0-9]+)");
    int stored = 0;  // the highest balance the game reported stored
    for (int kill = 0; kill < kills; ++kill) {
        const fs::path log = folder.path() / "game.log";
        const pid_t game = testgame::StartGame(Args(file, store), log);
        ASSERT_GT(game, 0);
        // Some points first, then a random moment in whatever runs next.
        const size_t wanted = 1 + random() % 12;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            const std::string text = testgame::ReadText(log);
            if (static_cast<size_t>(
                    std::distance(std::sregex_iterator(text.begin(), text.end(), acknowledged),
                                  std::sregex_iterator())) >= wanted)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(game, SIGKILL);
        EXPECT_EQ(testgame::WaitGame(game), 128 + SIGKILL) << testgame::ReadText(log);
        const std::string text = testgame::ReadText(log);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), acknowledged);
             it != std::sregex_iterator(); ++it)
            stored = std::max(stored, std::stoi((*it)[1]));

        auto reopened = platform::OpenSqliteStore(store);
        ASSERT_TRUE(reopened->Transaction([] {})) << "kill " << kill << ": the store is unusable";
        ASSERT_GE(reopened->GetInt("Point"), stored) << "kill " << kill << ": points lost";
        const int index = reopened->GetInt("Index");
        ASSERT_GE(index, 0);
        ASSERT_LE(index, 10);
        for (int k = 1; k <= 10; ++k) {
            const std::string slot = reopened->GetString("Numbers_" + std::to_string(k));
            if (k <= index)
                ASSERT_EQ(slot, kSet) << "kill " << kill << ": slot " << k << " of " << index;
            else
                ASSERT_TRUE(slot.empty() || slot == " ")
                    << "kill " << kill << ": slot " << k << " beyond " << index << " holds "
                    << slot;
        }
    }
    EXPECT_FALSE(fs::exists(store + ".corrupt-1"));
    EXPECT_GT(stored, 0);
}

}  // namespace
