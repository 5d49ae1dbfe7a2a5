// The player's saved data at the game's start, played as a player plays: a store whose key index
// is damaged shows its balance; one that cannot be read is set aside and the player is told
// where it went; one the player may read but not write is shown and played on, and leaves
// nothing behind that stops the next start from writing; side files an earlier run left
// read-only are mended. The game runs as a user who is not root, so that a file's mode stops
// its writes as it stops a player's (a test run as root starts it as nobody).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

fs::path Fixture(const std::string& name) {
    return fs::path(LOTTO_TEST_DIR) / "platform" / "store" / "fixtures" / name;
}

// A folder of its own under the temporary folder, open to the player, removed afterwards.
class PlayerFolder {
  public:
    PlayerFolder() {
        std::string pattern = (fs::temp_directory_path() / "lotto-start-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp " << pattern;
        path_ = pattern;
        fs::permissions(path_, fs::perms::all);
    }
    ~PlayerFolder() {
        std::error_code error;
        fs::permissions(path_, fs::perms::all, error);
        fs::remove_all(path_, error);
    }
    PlayerFolder(const PlayerFolder&) = delete;
    PlayerFolder& operator=(const PlayerFolder&) = delete;
    const fs::path& path() const { return path_; }
    fs::path Store() const { return path_ / "settings.db"; }
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_))
            names.insert(entry.path().filename().string());
        return names;
    }

  private:
    fs::path path_;
};

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Gives `file` to the player: to nobody when the tests run as root, else it is the player's.
void GiveToPlayer(const fs::path& file) {
    if (RunningAsRoot()) {
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0) << file;
    }
}

void SetMode(const fs::path& file, mode_t mode) {
    ASSERT_EQ(::chmod(file.c_str(), mode), 0) << file;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string StoredPoint(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string point = "<none>";
    const std::string uri = "file:" + file.string() + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT group_concat(ivalue) FROM settings WHERE key = 'Point'", -1,
                           &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            point = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return point;
}

const std::vector<std::string> kAsNobody = {"/usr/bin/setpriv",
                                            "--reuid=" + std::to_string(kNobody),
                                            "--regid=" + std::to_string(kNobody), "--clear-groups"};

// Empty when the game can be run as the player here, else why not: run as root, the tests start
// it as nobody, who must be able to reach the binary and the assets (not so in a tree under a
// folder only root may enter).
std::string WhyThePlayerCannotRunTheGame() {
    if (!RunningAsRoot()) return "";
    if (!fs::exists(kAsNobody[0])) return kAsNobody[0] + " is missing (util-linux)";
    std::vector<std::string> args = kAsNobody;
    args.insert(args.end(), {"/usr/bin/test", "-x", LOTTO_BINARY, "-a", "-r",
                             std::string(LOTTO_ASSET_DIR) + "/scene/captions.cfg"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return "setpriv cannot be started";
    if (testgame::WaitGame(pid) != 0)
        return "nobody cannot reach the game's binary or assets under " +
               std::string(LOTTO_TEST_DIR);
    return "";
}

testgame::GameRun RunAsPlayer(const fs::path& store, const std::string& script,
                              const std::string& lang = "en") {
    const std::vector<std::string> prefix =
        RunningAsRoot() ? kAsNobody : std::vector<std::string>{};
    return testgame::RunGame({"--headless", "--script", "{script}", "--store", store.string(),
                              "--lang", lang, "--clock", "2026-12-23T10:00:00+09:00"},
                             script, prefix);
}

const char* const kNotKept = "This device cannot save the game.";

// The fixture's data on screen, then a draw started (one point more).
const char* const kShowsTheDataAndPlays =
    "load-scene 0\nframes 2\nprint text DebugMessage\n"
    "until active startUp.startUpUI == false within 3\n"
    "expect text DataManager.pointText == \"My Lucky Coin : 105\"\n"
    "press CommonButton3\nframes 1\n"
    "expect text RecordNumbers1 == \"3 11 19 27 36 44\"\n"
    "expect text RecordNumbers2 == \"5 8 13 21 34 42\"\n"
    "press Button_RecordNumbers.RecordNumbersTurnOff\n"
    "press Button_intro.OnClickEnter\npress ModeSelect.SetMode(sel6in45)\n"
    "advance 2\npress StartButton.OnClickStart\n"
    "expect store Point == 106\nexpect text DataManager.pointText == \"My Lucky Coin : 106\"\n";

// The fixture with one byte of "Point" changed in its key index: the balance shows, the next
// write replaces it, and nothing is set aside or told.
TEST(StoreStart, ADamagedKeyIndexShowsTheBalanceAndKeepsOneRow) {
    if (const std::string why = WhyThePlayerCannotRunTheGame(); !why.empty()) GTEST_SKIP() << why;
    PlayerFolder folder;
    fs::copy_file(Fixture("damaged-index.db"), folder.Store());
    GiveToPlayer(folder.Store());
    const testgame::GameRun run = RunAsPlayer(folder.Store(), kShowsTheDataAndPlays);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("rebuilt its indexes"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(kNotKept), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("could not be read"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder.Store().string() + ".corrupt-1"));
    EXPECT_EQ(StoredPoint(folder.Store()), "106");
}

// Bytes that are no store: they are kept aside, and the player is told so once, in their
// language, with the name they were kept under.
TEST(StoreStart, AStoreSetAsideIsToldOnceInThePlayersLanguage) {
    if (const std::string why = WhyThePlayerCannotRunTheGame(); !why.empty()) GTEST_SKIP() << why;
    const struct {
        const char* lang;
        const char* first;  // the toast's first line
        const char* named;  // the file's name in the toast
    } cases[] = {
        {"en", "The saved game data could not be read.",
         "It was kept aside as settings.db.corrupt-1, and the game started afresh."},
        {"ko", "저장된 게임 기록을 읽을 수 없었습니다.", "settings.db.corrupt-1 이름으로"},
    };
    for (const auto& c : cases) {
        PlayerFolder folder;
        std::ofstream(folder.Store(), std::ios::binary) << std::string(4096, 'x');
        GiveToPlayer(folder.Store());
        const testgame::GameRun run =
            RunAsPlayer(folder.Store(),
                        "load-scene 0\nframes 2\nprint text DebugMessage\n"
                        // Told once: the next load of the main scene does not say it again.
                        "until active DebugMessageBox == false within 3\nload-scene 0\nframes 2\n"
                        "print active DebugMessageBox\n",
                        c.lang);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(std::string("text DebugMessage = ") + c.first), std::string::npos)
            << c.lang << "\n"
            << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << c.lang << "\n" << run.output;
        EXPECT_NE(run.output.find("active DebugMessageBox = false"), std::string::npos)
            << c.lang << "\n"
            << run.output;
        EXPECT_EQ(ReadBytes(folder.Store().string() + ".corrupt-1"), std::string(4096, 'x'));
    }
}

// A store the player may read but not write: their points and sets show and play goes on on
// top of them, the player is told nothing is kept, the log says why, the file is untouched and
// no side file is left; made writable again, the next start writes to it.
TEST(StoreStart, AReadOnlyStoreIsShownAndLeavesNothingThatStopsTheNextStart) {
    if (const std::string why = WhyThePlayerCannotRunTheGame(); !why.empty()) GTEST_SKIP() << why;
    PlayerFolder folder;
    fs::copy_file(Fixture("points105.db"), folder.Store());
    SetMode(folder.Store(), 0444);
    const std::string before = ReadBytes(folder.Store());

    const testgame::GameRun run = RunAsPlayer(folder.Store(), kShowsTheDataAndPlays);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(std::string("text DebugMessage = ") + kNotKept), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("settings.db is read-only; make it writable"), std::string::npos)
        << run.output;
    EXPECT_EQ(folder.Files(), std::set<std::string>{"settings.db"});
    EXPECT_EQ(ReadBytes(folder.Store()), before);

    SetMode(folder.Store(), 0666);
    const testgame::GameRun again = RunAsPlayer(folder.Store(), kShowsTheDataAndPlays);
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.find(kNotKept), std::string::npos) << again.output;
    EXPECT_EQ(StoredPoint(folder.Store()), "106");
}

// A shared-memory file an earlier run left read-only. The player's own is made writable; one of
// another user's is removed while no copy of the game has it open; one that cannot be removed
// either is named in the log, and the data is shown all the same.
TEST(StoreStart, ASideFileLeftReadOnlyIsMendedOrNamed) {
    if (const std::string why = WhyThePlayerCannotRunTheGame(); !why.empty()) GTEST_SKIP() << why;
    const struct {
        const char* name;
        bool playersOwn;     // else root's
        bool folderOpen;     // the player may add and remove files in the store's folder
        const char* logged;  // what the log says
        bool kept;           // the draw's point reaches the file
    } cases[] = {
        {"the player's", true, true, "was read-only, left by an earlier run; made it writable",
         true},
        {"root's", false, true, "was read-only, left by an earlier run; removed it", true},
        {"root's, in a closed folder", false, false,
         "settings.db-shm is read-only, left by an earlier run; remove it while the game is "
         "closed, or make it writable",
         false},
    };
    for (const auto& c : cases) {
        if (!c.playersOwn && !RunningAsRoot()) continue;  // only root can give a file to another
        PlayerFolder folder;
        fs::copy_file(Fixture("points105.db"), folder.Store());
        SetMode(folder.Store(), 0666);
        const fs::path shm = folder.Store().string() + "-shm";
        std::ofstream(shm, std::ios::binary) << std::string(32768, '\0');
        if (c.playersOwn) GiveToPlayer(shm);
        SetMode(shm, 0444);
        if (!c.folderOpen) SetMode(folder.path(), 0755);

        const testgame::GameRun run = RunAsPlayer(folder.Store(), kShowsTheDataAndPlays);
        EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.logged), std::string::npos) << c.name << "\n" << run.output;
        EXPECT_EQ(run.output.find(kNotKept) == std::string::npos, c.kept) << c.name << "\n"
                                                                          << run.output;
        EXPECT_EQ(StoredPoint(folder.Store()), c.kept ? "106" : "105") << c.name;
    }
}

}  // namespace
