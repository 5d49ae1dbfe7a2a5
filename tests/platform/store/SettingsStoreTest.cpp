// Tests of the settings stores: the same semantics for the memory and the SQLite store, and the
// SQLite store's persistence, durability under SIGKILL and recovery of an unreadable file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MirroredStore.h"
#include "platform/store/SettingsStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("lotto-store-") + test->test_suite_name() + "-" + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Garbage(unsigned seed, size_t size) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return bytes;
}

bool AnyLogLineContains(const std::string& text) {
    for (const std::string& line : Log::Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string AllLogLines() {
    std::string all;
    for (const std::string& line : Log::Lines()) all += line + "\n";
    return all;
}

// Runs fixed SQL against a store file through a connection of its own.
void ExecRaw(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// A store file of tests/platform/store/fixtures (make-fixtures.sh says how each was made).
fs::path Fixture(const std::string& name) {
    return fs::path(LOTTO_TEST_DIR) / "platform" / "store" / "fixtures" / name;
}

// The first column of every row of `sql`, as text, read through a connection of its own.
std::vector<std::string> QueryRaw(const fs::path& file, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// ---- One set of semantic cases, run against both stores ----

struct MemoryBackend {
    static constexpr bool kPersistent = false;
    static std::unique_ptr<SettingsStore> Open(const fs::path&) { return MakeMemoryStore(); }
};

struct SqliteBackend {
    static constexpr bool kPersistent = true;
    static std::unique_ptr<SettingsStore> Open(const fs::path& folder) {
        return OpenSqliteStore((folder / "settings.db").string());
    }
};

// Stands in for the page's copy of the store's folder in IndexedDB: each request copies every
// file of the folder at once, as the page's script does, and keeps the copy in a list.
class FolderMirror final : public StoreMirror {
  public:
    using Files = std::map<std::string, std::string>;  // file name → bytes
    explicit FolderMirror(fs::path folder) : folder_(std::move(folder)) {}
    bool Loaded() override { return loaded; }
    std::string Problem() override { return problem; }
    void RequestCopy() override {
        if (failing) {
            problem = "a copy failed: QuotaExceededError";
            return;
        }
        Files files;
        for (const auto& entry : fs::directory_iterator(folder_))
            files[entry.path().filename().string()] = ReadBytes(entry.path());
        copies.push_back(files);
        problem.clear();
    }
    // Writes a copy into `folder`, as the page's next load does.
    static void Restore(const Files& files, const fs::path& folder) {
        for (const auto& [name, bytes] : files) WriteBytes(folder / name, bytes);
    }

    bool loaded = true;
    std::string problem;
    bool failing = false;
    std::vector<Files> copies;

  private:
    fs::path folder_;
};

struct MirroredBackend {
    static constexpr bool kPersistent = true;
    static std::unique_ptr<SettingsStore> Open(const fs::path& folder) {
        return OpenMirroredStore((folder / "settings.db").string(),
                                 std::make_shared<FolderMirror>(folder));
    }
};

template <typename Backend>
class SettingsStoreSemantics : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        store_ = Backend::Open(folder_.path());
        ASSERT_NE(store_, nullptr);
        if (Backend::kPersistent) {
            EXPECT_TRUE(fs::exists(folder_.path() / "settings.db"));
        }
    }
    void TearDown() override {
        store_.reset();
        EXPECT_TRUE(Log::Lines().empty()) << AllLogLines();  // no warning, no failed write
    }
    // The SQLite store is closed and opened again, so every check also runs on the file.
    void Reopen() {
        if (!Backend::kPersistent) return;
        store_.reset();
        store_ = Backend::Open(folder_.path());
        ASSERT_NE(store_, nullptr);
    }

    TempFolder folder_;
    std::unique_ptr<SettingsStore> store_;
};

struct BackendNames {
    template <typename T>
    static std::string GetName(int) {
        if (std::is_same_v<T, MemoryBackend>) return "Memory";
        return std::is_same_v<T, SqliteBackend> ? "Sqlite" : "Mirrored";
    }
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend, MirroredBackend>;
TYPED_TEST_SUITE(SettingsStoreSemantics, Backends, BackendNames);

TYPED_TEST(SettingsStoreSemantics, ReadOfAbsentKeyReturnsDefaultAndWritesNothing) {
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(this->store_->GetInt("Point"), 0);
        EXPECT_EQ(this->store_->GetInt("Point", 42), 42);
        EXPECT_EQ(this->store_->GetString("Time"), "");
        EXPECT_EQ(this->store_->GetString("Time", "fallback"), "fallback");
        EXPECT_FALSE(this->store_->HasKey("Point"));
        EXPECT_FALSE(this->store_->HasKey("Time"));
        EXPECT_EQ(this->store_->Get("Point"), std::nullopt);
        EXPECT_EQ(this->store_->Get("Time"), std::nullopt);
        this->Reopen();
    }
}

TYPED_TEST(SettingsStoreSemantics, IntAndTextAreDistinctKinds) {
    this->store_->SetInt("Point", 7);
    this->store_->SetString("Numbers_1", "1 2 3 4 5 6");
    this->store_->SetString("Digits", "123");  // text that looks like a number stays text
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(this->store_->GetInt("Point", -1), 7);
        EXPECT_EQ(this->store_->GetString("Point", "none"), "none");
        EXPECT_TRUE(this->store_->HasKey("Point"));
        EXPECT_EQ(this->store_->Get("Point"), StoredValue(7));

        EXPECT_EQ(this->store_->GetString("Numbers_1"), "1 2 3 4 5 6");
        EXPECT_EQ(this->store_->GetInt("Numbers_1", -1), -1);
        EXPECT_TRUE(this->store_->HasKey("Numbers_1"));
        EXPECT_EQ(this->store_->Get("Numbers_1"), StoredValue(std::string("1 2 3 4 5 6")));

        EXPECT_EQ(this->store_->GetInt("Digits", 5), 5);
        EXPECT_EQ(this->store_->Get("Digits"), StoredValue(std::string("123")));
        this->Reopen();
    }
}

TYPED_TEST(SettingsStoreSemantics, WriteOverwritesValueAndKind) {
    this->store_->SetInt("Index", 1);
    this->store_->SetInt("Index", 2);
    EXPECT_EQ(this->store_->GetInt("Index"), 2);

    this->store_->SetString("Index", "two");
    EXPECT_EQ(this->store_->GetInt("Index", -1), -1);
    EXPECT_EQ(this->store_->GetString("Index"), "two");
    this->Reopen();
    EXPECT_EQ(this->store_->Get("Index"), StoredValue(std::string("two")));

    this->store_->SetInt("Index", 3);
    EXPECT_EQ(this->store_->GetString("Index", "none"), "none");
    this->Reopen();
    EXPECT_EQ(this->store_->Get("Index"), StoredValue(3));
    EXPECT_EQ(this->store_->GetInt("Index"), 3);
}

TYPED_TEST(SettingsStoreSemantics, DeleteAllRemovesEveryKey) {
    this->store_->SetInt("Point", 100);
    this->store_->SetInt("BallSkin", 3);
    this->store_->SetString("Time", "638000000000000000");
    this->store_->DeleteAll();
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* key : {"Point", "BallSkin", "Time"}) {
            EXPECT_FALSE(this->store_->HasKey(key)) << key;
            EXPECT_EQ(this->store_->Get(key), std::nullopt) << key;
        }
        EXPECT_EQ(this->store_->GetInt("Point", 9), 9);
        this->Reopen();
    }
    this->store_->SetInt("Point", 1);  // still usable
    this->Reopen();
    EXPECT_EQ(this->store_->GetInt("Point"), 1);
    this->store_->DeleteAll();
    this->store_->DeleteAll();  // on an empty store too
    EXPECT_FALSE(this->store_->HasKey("Point"));
}

TYPED_TEST(SettingsStoreSemantics, GetReturnsEdgeValuesExactly) {
    const std::string withNul("a\0b", 3);
    const std::string unicode = "추첨 \xF0\x9F\x8E\xB1";
    const std::string injection = "'); DROP TABLE settings; --";
    const std::string large(200000, 'x');
    this->store_->SetInt("min", INT_MIN);
    this->store_->SetInt("max", INT_MAX);
    this->store_->SetInt("zero", 0);
    this->store_->SetString("empty", "");
    this->store_->SetString("nul", withNul);
    this->store_->SetString(unicode, unicode);
    this->store_->SetString(injection, injection);
    this->store_->SetString("large", large);
    this->store_->SetInt("", 5);  // the empty key is a key like any other
    this->store_->SetInt("key", 1);
    this->store_->SetInt("Key", 2);  // keys are case-sensitive
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(this->store_->Get("min"), StoredValue(INT_MIN));
        EXPECT_EQ(this->store_->Get("max"), StoredValue(INT_MAX));
        EXPECT_EQ(this->store_->Get("zero"), StoredValue(0));
        EXPECT_TRUE(this->store_->HasKey("empty"));  // an empty text is a value
        EXPECT_EQ(this->store_->Get("empty"), StoredValue(std::string()));
        EXPECT_EQ(this->store_->GetString("empty", "default"), "");
        EXPECT_EQ(this->store_->Get("nul"), StoredValue(withNul));
        EXPECT_FALSE(this->store_->HasKey("a"));
        EXPECT_EQ(this->store_->Get(unicode), StoredValue(unicode));
        EXPECT_EQ(this->store_->Get(injection), StoredValue(injection));
        EXPECT_EQ(this->store_->GetString("large"), large);
        EXPECT_EQ(this->store_->Get(""), StoredValue(5));
        EXPECT_EQ(this->store_->GetInt("key"), 1);
        EXPECT_EQ(this->store_->GetInt("Key"), 2);
        EXPECT_FALSE(this->store_->HasKey("KEY"));
        this->Reopen();
    }
}

// ---- The SQLite store on its own ----

class SqliteStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::Clear(); }
    fs::path StorePath() const { return folder_.path() / "settings.db"; }
    TempFolder folder_;
};

TEST_F(SqliteStoreTest, ValuesPersistAcrossReopen) {
    {
        auto store = OpenSqliteStore(StorePath().string());
        store->SetInt("Point", 120);
        store->SetInt("BallSkin", 4);
        store->SetString("DailyCheckTime", "-8584951165808967808");
        store->SetString("Numbers_1", "3 9 14 22 31 40");
        store->SetInt("Numbers_1", 0);  // the last write wins
    }
    auto store = OpenSqliteStore(StorePath().string());
    EXPECT_EQ(store->GetInt("Point"), 120);
    EXPECT_EQ(store->GetInt("BallSkin"), 4);
    EXPECT_EQ(store->GetString("DailyCheckTime"), "-8584951165808967808");
    EXPECT_EQ(store->Get("Numbers_1"), StoredValue(0));
    EXPECT_TRUE(Log::Lines().empty()) << AllLogLines();
}

TEST_F(SqliteStoreTest, CreatesTheFolderAndUsesWal) {
    const fs::path path = folder_.path() / "a" / "b" / "lotto-machine" / "settings.db";
    {
        auto store = OpenSqliteStore(path.string());
        store->SetInt("Point", 1);
    }
    ASSERT_TRUE(fs::exists(path));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_TRUE(Log::Lines().empty()) << AllLogLines();
}

TEST_F(SqliteStoreTest, InMemoryPathNeedsNoFile) {
    auto store = OpenSqliteStore(":memory:");
    store->SetString("Time", "1");
    EXPECT_EQ(store->GetString("Time"), "1");
    EXPECT_FALSE(fs::exists(":memory:"));
    EXPECT_TRUE(Log::Lines().empty()) << AllLogLines();
}

// A child writes k0, k1, ... and reports each index right after SetInt returns; the parent
// kills it mid-write and checks that every reported write is in the reopened store.
TEST_F(SqliteStoreTest, AcknowledgedWritesSurviveSigkill) {
    constexpr int kKeys = 1000000;  // more than the child reaches before the kill
    constexpr size_t kKillAfter[] = {250, 400, 300};
    const std::string path = StorePath().string();
    const auto valueOf = [](int round, int index) { return round * 10000000 + index * 7 + 1; };

    for (int round = 0; round < static_cast<int>(std::size(kKillAfter)); ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            auto store = OpenSqliteStore(path);
            for (int i = 0; i < kKeys; ++i) {
                store->SetInt("k" + std::to_string(i), valueOf(round, i));
                if (::write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);

        std::vector<int> acknowledged;
        bool killed = false;
        for (;;) {
            pollfd ready{pipeFds[0], POLLIN, 0};
            const int polled = ::poll(&ready, 1, 60000);
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) {
                ADD_FAILURE() << "the writer stalled";
                ::kill(child, SIGKILL);
                break;
            }
            int index = -1;
            const ssize_t got = ::read(pipeFds[0], &index, sizeof index);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;  // the child is gone and every report is read
            ASSERT_EQ(got, static_cast<ssize_t>(sizeof index));
            acknowledged.push_back(index);
            if (!killed && acknowledged.size() == kKillAfter[round]) {
                ::kill(child, SIGKILL);  // most likely inside the next SetInt
                killed = true;
            }
        }
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ASSERT_GE(acknowledged.size(), kKillAfter[round]);

        auto store = OpenSqliteStore(path);
        for (size_t n = 0; n < acknowledged.size(); ++n) {
            ASSERT_EQ(acknowledged[n], static_cast<int>(n));
            const std::string key = std::string("k").append(std::to_string(n));
            ASSERT_EQ(store->Get(key), StoredValue(valueOf(round, static_cast<int>(n))))
                << "round " << round << ": acknowledged " << key << " is lost";
        }
    }
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    EXPECT_TRUE(Log::Lines().empty()) << AllLogLines();
}

TEST_F(SqliteStoreTest, GarbageFileIsMovedAsideAndAnEmptyStoreStarts) {
    const std::string path = StorePath().string();
    const std::string garbage = Garbage(1, 8192);
    WriteBytes(path, garbage);
    {
        auto store = OpenSqliteStore(path);
        EXPECT_FALSE(store->HasKey("Point"));
        EXPECT_EQ(store->GetInt("Point", 5), 5);
        store->SetInt("Point", 11);
        EXPECT_EQ(store->GetInt("Point"), 11);
    }
    EXPECT_EQ(ReadBytes(path + ".corrupt-1"), garbage);
    EXPECT_FALSE(fs::exists(path + ".corrupt-2"));
    EXPECT_TRUE(AnyLogLineContains(path + ".corrupt-1")) << AllLogLines();
    EXPECT_TRUE(AnyLogLineContains("Settings store " + path + " cannot")) << AllLogLines();
    EXPECT_TRUE(AnyLogLineContains("empty store")) << AllLogLines();
    {
        auto store = OpenSqliteStore(path);  // the fresh store is a real, persistent one
        EXPECT_EQ(store->GetInt("Point"), 11);
        EXPECT_EQ(store->TakeSetAside(), "") << "nothing was set aside by this open";
    }

    // A second unreadable file goes to the next free number; the first copy is untouched.
    Log::Clear();
    const std::string shortGarbage = "not a database\n";
    WriteBytes(path, shortGarbage);
    {
        auto store = OpenSqliteStore(path);
        EXPECT_EQ(store->Get("Point"), std::nullopt);
        store->SetString("Time", "2");
        EXPECT_EQ(store->TakeSetAside(), "settings.db.corrupt-2") << "for the game to tell";
        EXPECT_EQ(store->TakeSetAside(), "") << "told once";
    }
    EXPECT_EQ(ReadBytes(path + ".corrupt-1"), garbage);
    EXPECT_EQ(ReadBytes(path + ".corrupt-2"), shortGarbage);
    EXPECT_TRUE(AnyLogLineContains(path + ".corrupt-2")) << AllLogLines();
    auto store = OpenSqliteStore(path);
    EXPECT_EQ(store->GetString("Time"), "2");
}

TEST_F(SqliteStoreTest, SideFilesMoveWithTheUnreadableFile) {
    const std::string path = StorePath().string();
    WriteBytes(path, Garbage(2, 4096));
    WriteBytes(path + "-journal", "journal bytes");
    WriteBytes(path + "-wal", "wal bytes");
    WriteBytes(path + ".corrupt-1", "an older copy");  // taken: the move goes to -2
    {
        auto store = OpenSqliteStore(path);
        store->SetInt("Point", 3);
        EXPECT_EQ(store->GetInt("Point"), 3);
    }
    EXPECT_EQ(ReadBytes(path + ".corrupt-1"), "an older copy");
    EXPECT_EQ(ReadBytes(path + ".corrupt-2"), Garbage(2, 4096));
    EXPECT_EQ(ReadBytes(path + ".corrupt-2-journal"), "journal bytes");
    EXPECT_EQ(ReadBytes(path + ".corrupt-2-wal"), "wal bytes");
    EXPECT_FALSE(fs::exists(path + "-journal"));
    EXPECT_TRUE(AnyLogLineContains(path + ".corrupt-2")) << AllLogLines();
}

TEST_F(SqliteStoreTest, CorruptPageIsCaughtAtOpen) {
    const std::string path = StorePath().string();
    {
        auto store = OpenSqliteStore(path);
        for (int i = 0; i < 50; ++i)
            store->SetString("key" + std::to_string(i), std::string(300, 'v'));
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 3u * 4096u);
    bytes.replace(4096, 4096, Garbage(3, 4096));  // page 2: the settings table
    WriteBytes(path, bytes);

    auto store = OpenSqliteStore(path);
    EXPECT_EQ(store->Get("key1"), std::nullopt);
    store->SetInt("Point", 1);
    EXPECT_EQ(store->GetInt("Point"), 1);
    EXPECT_EQ(ReadBytes(path + ".corrupt-1"), bytes);
    EXPECT_TRUE(AnyLogLineContains(path + ".corrupt-1")) << AllLogLines();
}

// One byte of the key "Point" changed in the key index (the fixture): the table is whole, but a
// look-up through the index finds no "Point", and a quick check of the pages passes. The open
// compares the index with the table and rebuilds it: the balance reads as stored, and a write
// replaces it rather than adding a second row.
TEST_F(SqliteStoreTest, ADamagedKeyIndexIsRebuiltAndTheBalanceKept) {
    const fs::path path = StorePath();
    fs::copy_file(Fixture("damaged-index.db"), path);
    {
        auto store = OpenSqliteStore(path.string());
        EXPECT_EQ(store->GetInt("Point"), 105);
        EXPECT_EQ(store->GetString("Numbers_1"), "3 11 19 27 36 44");
        EXPECT_TRUE(store->KeepsWrites());
        EXPECT_EQ(store->TakeSetAside(), "");
        store->SetInt("Point", 106);
    }
    EXPECT_TRUE(AnyLogLineContains("missing from index sqlite_autoindex_settings_1"))
        << AllLogLines();
    EXPECT_TRUE(AnyLogLineContains("rebuilt its indexes")) << AllLogLines();
    EXPECT_FALSE(fs::exists(path.string() + ".corrupt-1"));
    EXPECT_EQ(QueryRaw(path, "SELECT ivalue FROM settings WHERE key = 'Point'"),
              std::vector<std::string>{"106"});
    EXPECT_EQ(QueryRaw(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

// Other bytes of the fixture changed: damage the index alone holds is mended by the rebuild,
// which is kept only when the whole file then checks out; any other is set aside with its bytes
// as they were. A changed byte in a row's own copy of its key cannot be told from one in the
// index's: the rows are taken as right, and the log names the key only the index held.
TEST_F(SqliteStoreTest, IndexDamageIsMendedAndOtherDamageSetAsideWithItsBytes) {
    const struct {
        long offset;  // of the changed byte (xor 0x55)
        int point;    // as read after the open; -1: absent
        bool setAside;
        const char* logged;  // nullptr: nothing particular
    } cases[] = {
        {8192 + 2, 105, false, "Page 3: free space corruption"},  // the index page's header
        {8192 + 3, -1, true, nullptr},  // its cell count: the page cannot be read
        {4096 + 4, -1, true, nullptr},  // the table page's cell count
        {8190, -1, false, "the old index also named \"Point\""},  // the row's "Point"
    };
    const std::string intact = ReadBytes(Fixture("points105.db"));
    for (const auto& c : cases) {
        Log::Clear();
        const std::string path = StorePath().string();
        for (const char* suffix :
             {"", "-wal", "-shm", ".corrupt-1", ".corrupt-1-wal", ".corrupt-1-shm"})
            fs::remove(path + suffix);
        std::string bytes = intact;
        bytes[static_cast<size_t>(c.offset)] ^= 0x55;
        WriteBytes(path, bytes);
        auto store = OpenSqliteStore(path);
        EXPECT_EQ(store->GetInt("Point", -1), c.point) << c.offset << "\n" << AllLogLines();
        EXPECT_EQ(store->TakeSetAside() == "settings.db.corrupt-1", c.setAside) << c.offset;
        if (c.setAside) {
            EXPECT_EQ(ReadBytes(path + ".corrupt-1"), bytes) << c.offset;
        } else {
            EXPECT_EQ(store->GetString("Numbers_2"), "5 8 13 21 34 42") << c.offset;
        }
        if (c.logged) {
            EXPECT_TRUE(AnyLogLineContains(c.logged)) << c.offset << "\n" << AllLogLines();
        }
    }
}

// The same damage after a write through it (as the game did before it checked the index): two
// "Point" rows, and no telling which holds the player's balance. REINDEX cannot mend that, so
// the file is set aside as it is, and the fresh store says where it went.
TEST_F(SqliteStoreTest, ADamagedIndexThatHidesASecondRowIsSetAside) {
    const fs::path path = StorePath();
    fs::copy_file(Fixture("damaged-index.db"), path);
    ExecRaw(path, "INSERT INTO settings VALUES('Point', 1, 1, NULL);");
    ASSERT_EQ(QueryRaw(path, "SELECT count(*) FROM settings NOT INDEXED WHERE key = 'Point'"),
              std::vector<std::string>{"2"});
    const std::string damaged = ReadBytes(path);
    auto store = OpenSqliteStore(path.string());
    EXPECT_EQ(store->Get("Point"), std::nullopt);
    EXPECT_EQ(ReadBytes(path.string() + ".corrupt-1"), damaged);
    EXPECT_EQ(store->TakeSetAside(), "settings.db.corrupt-1");
    EXPECT_TRUE(AnyLogLineContains("REINDEX cannot mend it")) << AllLogLines();
}

TEST_F(SqliteStoreTest, DatabaseWithAWrongSettingsTableIsMovedAside) {
    const std::string path = StorePath().string();
    ExecRaw(path,
            "CREATE TABLE settings(name TEXT, value BLOB); INSERT INTO settings VALUES('a', 1);");
    const std::string original = ReadBytes(path);
    auto store = OpenSqliteStore(path);
    EXPECT_FALSE(store->HasKey("a"));
    store->SetString("a", "b");
    EXPECT_EQ(store->GetString("a"), "b");
    EXPECT_EQ(ReadBytes(path + ".corrupt-1"), original);
    EXPECT_TRUE(AnyLogLineContains("wrong settings table")) << AllLogLines();
}

TEST_F(SqliteStoreTest, UncreatableFolderFallsBackToMemory) {
    WriteBytes(folder_.path() / "blocker", "a file where the folder should be");
    const std::string path = (folder_.path() / "blocker" / "settings.db").string();
    auto store = OpenSqliteStore(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("Point", 2);
    EXPECT_EQ(store->GetInt("Point"), 2);
    EXPECT_FALSE(store->Transaction([&] { store->SetInt("Point", 3); }))
        << "a stand-in keeps nothing beyond the session and says so";
    EXPECT_TRUE(AnyLogLineContains("memory store")) << AllLogLines();
    EXPECT_EQ(ReadBytes(folder_.path() / "blocker"), "a file where the folder should be");
}

// A write that fails inside a transaction takes the transaction's earlier writes with it: the
// trigger refuses the last write, as a full disk would.
TEST_F(SqliteStoreTest, TransactionKeepsAllOfItsWritesOrNone) {
    const std::string path = StorePath().string();
    auto store = OpenSqliteStore(path);
    const auto writeAll = [&](const std::string& text) {
        return store->Transaction([&] {
            for (int k = 1; k <= 10; ++k) store->SetString("Numbers_" + std::to_string(k), text);
            store->SetInt("Index", static_cast<int>(text.size()));
        });
    };
    ASSERT_TRUE(writeAll("A"));
    ExecRaw(path,
            "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.key = 'Index' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_TRUE(store->KeepsWrites());
    EXPECT_FALSE(writeAll("BB"));
    EXPECT_FALSE(store->KeepsWrites()) << "the game tells the player from the failed change on";
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(store->GetString("Numbers_" + std::to_string(k)), "A") << "slot " << k;
    EXPECT_EQ(store->GetInt("Index"), 1);
    EXPECT_TRUE(AnyLogLineContains("the change is not saved")) << AllLogLines();
    store->SetInt("Point", 1);  // a change of another key is kept: the store keeps again
    EXPECT_TRUE(store->KeepsWrites());
    store->SetInt("Index", 9);  // refused outside a transaction too
    EXPECT_FALSE(store->KeepsWrites());
    ExecRaw(path, "DROP TRIGGER refuse;");
    EXPECT_TRUE(writeAll("CCC"));
    EXPECT_TRUE(store->KeepsWrites());
    EXPECT_EQ(store->GetString("Numbers_10"), "CCC");
    EXPECT_EQ(store->GetInt("Index"), 3);
    EXPECT_TRUE(MakeMemoryStore()->Transaction([] {}));
}

// Another program's database at the store path is neither written nor moved; the game plays
// with a stand-in and the log names the file.
TEST_F(SqliteStoreTest, AnotherProgramsDatabaseIsLeftAsItIs) {
    const char* foreign[] = {
        "CREATE TABLE contacts(name TEXT, phone TEXT); INSERT INTO contacts VALUES('a', '1');",
        "CREATE TABLE users(id INTEGER PRIMARY KEY); CREATE TABLE settings(key TEXT PRIMARY KEY "
        "NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT);",
    };
    for (const char* sql : foreign) {
        Log::Clear();
        const std::string path = StorePath().string();
        fs::remove(path);
        ExecRaw(path, sql);
        const std::string original = ReadBytes(path);
        {
            auto store = OpenSqliteStore(path);
            store->SetInt("Point", 5);
            EXPECT_FALSE(store->Transaction([] {})) << sql;
        }
        EXPECT_EQ(ReadBytes(path), original) << sql;
        EXPECT_FALSE(fs::exists(path + ".corrupt-1")) << sql;
        EXPECT_FALSE(fs::exists(path + "-wal")) << sql;
        EXPECT_TRUE(
            AnyLogLineContains("Settings store " + path + ": it is another program's database"))
            << AllLogLines();
    }
}

// ---- The mirrored store (the page's) ----

class MirroredStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::Clear(); }
    std::string StorePath() const { return (folder_.path() / "settings.db").string(); }
    // The store a copy gives back, opened in a folder of its own.
    std::unique_ptr<SettingsStore> Reload(const FolderMirror::Files& copy) {
        restored_.push_back(std::make_unique<TempFolder>());
        FolderMirror::Restore(copy, restored_.back()->path());
        return OpenSqliteStore((restored_.back()->path() / "settings.db").string());
    }
    TempFolder folder_;
    std::shared_ptr<FolderMirror> mirror_ = std::make_shared<FolderMirror>(folder_.path());
    std::vector<std::unique_ptr<TempFolder>> restored_;
};

// A copy is asked for once the store is open and after every commit, never inside a
// transaction, and each copy is the store file alone holding one committed state: a reload
// from any of them gives the writes acknowledged before it, a saved list whole or not begun.
TEST_F(MirroredStoreTest, EveryCopyIsTheFileAloneAfterACommit) {
    auto store = OpenMirroredStore(StorePath(), mirror_);
    store->SetInt("Point", 1);
    EXPECT_TRUE(store->Transaction([&] {
        store->SetString("Numbers_1", "3 11 19 27 36 44");
        store->Transaction([&] { store->SetString("Numbers_2", "1 2 3 4 5 6"); });
        store->SetInt("Index", 2);
    }));
    store->SetInt("Point", 2);
    store->DeleteAll();
    ASSERT_EQ(mirror_->copies.size(), 5u);
    const struct {
        int point;  // -1: absent
        int index;
        const char* second;
    } expected[] = {
        {-1, -1, ""}, {1, -1, ""}, {1, 2, "1 2 3 4 5 6"}, {2, 2, "1 2 3 4 5 6"}, {-1, -1, ""}};
    for (size_t k = 0; k < std::size(expected); ++k) {
        const auto& copy = mirror_->copies[k];
        ASSERT_EQ(copy.size(), 1u) << "copy " << k << " holds a journal or log beside the file";
        ASSERT_EQ(copy.begin()->first, "settings.db");
        auto reloaded = Reload(copy);
        EXPECT_EQ(reloaded->GetInt("Point", -1), expected[k].point) << "copy " << k;
        EXPECT_EQ(reloaded->GetInt("Index", -1), expected[k].index) << "copy " << k;
        EXPECT_EQ(reloaded->GetString("Numbers_2"), expected[k].second) << "copy " << k;
    }
    EXPECT_TRUE(store->KeepsWrites());
    EXPECT_TRUE(Log::Lines().empty()) << AllLogLines();
}

// A browser that gives the page no storage (private browsing, IndexedDB off): the game plays
// with a stand-in that says it keeps nothing, the reason is logged, and nothing is written.
TEST_F(MirroredStoreTest, AnUnloadedCopyGivesAStandIn) {
    mirror_->loaded = false;
    mirror_->problem = "IndexedDB is not available";
    auto store = OpenMirroredStore(StorePath(), mirror_);
    store->SetInt("Point", 3);
    EXPECT_EQ(store->GetInt("Point"), 3);
    EXPECT_FALSE(store->Transaction([&] { store->SetInt("Point", 4); }));
    EXPECT_FALSE(store->KeepsWrites());
    EXPECT_TRUE(mirror_->copies.empty());
    EXPECT_TRUE(fs::is_empty(folder_.path()));
    EXPECT_TRUE(AnyLogLineContains("IndexedDB is not available")) << AllLogLines();
    EXPECT_TRUE(AnyLogLineContains("nothing is saved this session")) << AllLogLines();
}

// A full quota: from the failed copy on, the store says it keeps nothing and its transactions
// say so, until a copy goes through again (that copy holds every write since).
TEST_F(MirroredStoreTest, AFailedCopyIsReportedUntilOneGoesThrough) {
    auto store = OpenMirroredStore(StorePath(), mirror_);
    mirror_->failing = true;
    store->SetInt("Point", 7);
    EXPECT_FALSE(store->KeepsWrites());
    EXPECT_FALSE(store->Transaction([&] { store->SetInt("Point", 8); }));
    EXPECT_EQ(store->GetInt("Point"), 8) << "play goes on with what was written";
    mirror_->failing = false;
    EXPECT_TRUE(store->Transaction([&] { store->SetInt("Index", 1); }));
    EXPECT_TRUE(store->KeepsWrites());
    auto reloaded = Reload(mirror_->copies.back());
    EXPECT_EQ(reloaded->GetInt("Point"), 8);
    EXPECT_EQ(reloaded->GetInt("Index"), 1);
}

// A browser that reads the copy but refuses to write (a full quota, found by the page's
// first copy before the game starts): the player's data is there to play with, and the store
// says from the start that nothing new is kept.
TEST_F(MirroredStoreTest, ACopyFailingFromTheStartKeepsThePlayersDataInPlay) {
    OpenSqliteStore(StorePath(), StoreJournal::Rollback)->SetInt("Point", 40);
    mirror_->failing = true;
    mirror_->problem = "a copy failed: QuotaExceededError";
    auto store = OpenMirroredStore(StorePath(), mirror_);
    EXPECT_EQ(store->GetInt("Point"), 40);
    EXPECT_FALSE(store->KeepsWrites());
    EXPECT_FALSE(store->Transaction([&] { store->SetInt("Point", 41); }));
    EXPECT_TRUE(mirror_->copies.empty());
}

// A damaged file in the copy is set aside as on the desktop, and the first copy keeps both the
// damaged bytes and the fresh store, so the next load does not meet the damage again.
TEST_F(MirroredStoreTest, ADamagedFileIsSetAsideAndBothAreCopied) {
    const std::string garbage = Garbage(7, 4096);
    WriteBytes(StorePath(), garbage);
    auto store = OpenMirroredStore(StorePath(), mirror_);
    EXPECT_TRUE(AnyLogLineContains("moved it to " + StorePath() + ".corrupt-1")) << AllLogLines();
    ASSERT_EQ(mirror_->copies.size(), 1u);
    const auto& copy = mirror_->copies[0];
    ASSERT_EQ(copy.count("settings.db.corrupt-1"), 1u);
    EXPECT_EQ(copy.at("settings.db.corrupt-1"), garbage);
    store->SetInt("Point", 5);
    auto reloaded = Reload(mirror_->copies.back());
    EXPECT_EQ(reloaded->GetInt("Point"), 5);
    EXPECT_TRUE(store->KeepsWrites());
}

// A stored integer beyond the game's range reads as the nearest it can hold, with a warning,
// not as absent (which the game would overwrite with 0).
TEST_F(SqliteStoreTest, IntegerOutOfRangeReadsSaturatedWithAWarning) {
    const std::string path = StorePath().string();
    OpenSqliteStore(path)->SetInt("Point", 1);
    ExecRaw(path,
            "UPDATE settings SET ivalue = 99999999999 WHERE key = 'Point';"
            "INSERT INTO settings VALUES('Debt', 1, -99999999999, NULL);");
    auto store = OpenSqliteStore(path);
    EXPECT_EQ(store->GetInt("Point"), INT_MAX);
    EXPECT_EQ(store->GetInt("Debt"), INT_MIN);
    EXPECT_TRUE(store->HasKey("Point"));
    EXPECT_TRUE(AnyLogLineContains("\"Point\" holds 99999999999")) << AllLogLines();
}

// Another connection holds the write lock: the write fails after the busy time-out and says so,
// nothing is moved aside, and the store works once the lock is gone.
TEST_F(SqliteStoreTest, FailedWriteIsLoggedWithSqlitesMessage) {
    const std::string path = StorePath().string();
    auto store = OpenSqliteStore(path);
    store->SetInt("Point", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto second = OpenSqliteStore(path);  // a locked store is not an unreadable one
    EXPECT_EQ(second->GetInt("Point"), 1);
    store->SetInt("Point", 2);
    EXPECT_TRUE(AnyLogLineContains("cannot save \"Point\": database is locked")) << AllLogLines();
    EXPECT_EQ(store->GetInt("Point"), 1);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    store->SetInt("Point", 3);
    EXPECT_EQ(second->GetInt("Point"), 3);
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

// Another program holds the write lock past the wait: the change is refused and said to be
// refused as busy (not as a store that keeps nothing); the changes after it are refused at once
// rather than after another wait; once the lock frees, each is made in order, a balance change
// made afresh on the balance then stored.
TEST_F(SqliteStoreTest, ChangesRefusedWhileBusyAreMadeOnceTheLockFrees) {
    const std::string path = StorePath().string();
    auto store = OpenSqliteStore(path);
    store->SetInt("Point", 10);
    const auto addPoints = [](int n) {
        return [n](SettingsStore& s) { s.SetInt("Point", s.GetInt("Point") + n); };
    };

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "BEGIN IMMEDIATE; UPDATE settings SET ivalue = 50 WHERE key = "
                           "'Point';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(store->TransactionRetried(addPoints(5)));
    EXPECT_EQ(store->BusyRefusals(), 1);
    EXPECT_TRUE(store->KeepsWrites()) << "busy is not the same as not kept";
    const auto before = std::chrono::steady_clock::now();
    store->SetInt("Index", 3);
    EXPECT_FALSE(store->Transaction([&] { store->SetString("Numbers_1", "1 2 3 4 5 6"); }));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2))
        << "refused at once while the earlier change waits";
    EXPECT_EQ(store->BusyRefusals(), 3);
    EXPECT_EQ(store->RetryRefused(), 0) << "the lock is still held";
    EXPECT_EQ(store->GetInt("Point"), 10);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(store->RetryRefused(), 2);
    EXPECT_EQ(store->GetInt("Point"), 55) << "the other program's 50, and 5";
    EXPECT_EQ(store->GetInt("Index"), 3);
    EXPECT_FALSE(store->HasKey("Numbers_1")) << "a plain transaction is its caller's to repeat";
    EXPECT_EQ(store->RetryRefused(), 0);
    EXPECT_TRUE(store->TransactionRetried(addPoints(1)));
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("Point"), 56);
    EXPECT_EQ(store->BusyRefusals(), 3);
}

// ---- DefaultStorePath ----

class ScopedEnv {
  public:
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~ScopedEnv() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(DefaultStorePathTest, FollowsXdgDataHomeElseHome) {
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DefaultStorePath(), "/data/xdg/lotto-machine/settings.db");
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);  // relative, so ignored
    EXPECT_EQ(DefaultStorePath(), "/home/player/.local/share/lotto-machine/settings.db");
    ::setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(DefaultStorePath(), "/home/player/.local/share/lotto-machine/settings.db");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultStorePath(), "/home/player/.local/share/lotto-machine/settings.db");
}

}  // namespace
}  // namespace platform
