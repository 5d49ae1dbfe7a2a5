// The player's store file as the game opens it (OpenSqliteStore), damaged or strange: any file
// ends in a store the game can play on, never a crash. A file set aside keeps its bytes; what
// the store says it kept is there when the file is opened again; values read back as written.
//   input: byte 0 even: the rest is the file's bytes (structure);
//          byte 0 odd: the rest is rows written into a well-formed store (values), each
//          row a kind byte, a value-type byte, then a key and a value, each a length byte
//          and that many bytes.
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "platform/store/SettingsStore.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderPrefix = "lotto-fuzz-store-";

// A folder of this process's own, in memory when the machine has /dev/shm: each input's file
// and what the store makes beside it, removed before the next. libFuzzer ends without running
// exit handlers, so a run first removes the folders of runs that have ended.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(base, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(kFolderPrefix, 0) != 0) continue;
            const pid_t owner = static_cast<pid_t>(std::atol(name.c_str() + strlen(kFolderPrefix)));
            if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH)
                fs::remove_all(entry.path(), ignored);
        }
        fs::path f = base / (kFolderPrefix + std::to_string(getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Takes a length byte and that many bytes; false when the input runs out.
bool Take(const uint8_t*& p, const uint8_t* end, std::string& out) {
    if (p == end) return false;
    const size_t n = *p++;
    if (static_cast<size_t>(end - p) < n) return false;
    out.assign(reinterpret_cast<const char*>(p), n);
    p += n;
    return true;
}

// What the game reads for each key the rows wrote, where the store's reading rule settles it:
// an integer row its value, to the nearest 32-bit one; a text row its bytes; a row of a kind
// the game never writes, nothing.
using Expected = std::map<std::string, std::optional<platform::StoredValue>>;

// A store of the game's own layout holding the rows the input describes, of any kind and
// value type SQLite can hold (integers beyond 32 bits, reals, blobs, nulls, texts in ivalue).
bool WriteRows(const fs::path& file, const uint8_t* p, const uint8_t* end, Expected& expected) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_exec(db,
                 "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "ivalue INTEGER, svalue TEXT); PRAGMA user_version = 1; BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES(?1, ?2, ?3, ?4)", -1, &insert,
                       nullptr);
    while (end - p >= 2) {
        const int kind = *p++ % 4;  // 1 and 2 are the kinds the game writes
        const uint8_t type = *p++;
        std::string key, value;
        if (!Take(p, end, key) || !Take(p, end, value)) break;
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, kind);
        const int column = 3 + (type >> 7);  // ivalue or svalue
        uint64_t bits = 0;
        for (char c : value.substr(0, 8)) bits = bits * 256 + static_cast<uint8_t>(c);
        const auto number = static_cast<int64_t>(bits);
        expected.erase(key);  // a row of another value type: what it reads is SQLite's affair
        if (kind == 0 || kind == 3) expected[key] = std::nullopt;
        if (kind == 1 && column == 3 && type % 5 <= 1) {
            const int64_t v = type % 5 == 0 ? number : static_cast<int32_t>(number);
            expected[key] = platform::StoredValue(
                static_cast<int>(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v)));
        }
        if (kind == 2 && column == 4 && (type % 5 == 2 || type % 5 == 4))
            expected[key] = platform::StoredValue(value);
        switch (type % 5) {
            case 0:
                sqlite3_bind_int64(insert, column, number);
                break;
            case 1:
                sqlite3_bind_int64(insert, column, static_cast<int32_t>(number));
                break;
            case 2:
                sqlite3_bind_text(insert, column, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
                break;
            case 3:
                sqlite3_bind_double(insert, column, static_cast<double>(number) / 7);
                break;
            default:
                sqlite3_bind_blob(insert, column, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);  // one write for all the rows
    return sqlite3_close(db) == SQLITE_OK;
}

// Every key the game reads, as it reads them.
void ReadAsTheGame(platform::SettingsStore& store) {
    for (const char* key : {"Point", "BallSkin", "dailyMiniGameHP", "Index"}) {
        (void)store.GetInt(key, 0);
        (void)store.HasKey(key);
    }
    for (const char* key : {"Time", "DailyCheckTime"}) (void)store.GetString(key, "");
    for (int i = 1; i <= 10; ++i) (void)store.Get("Numbers_" + std::to_string(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    if (size < 1) return -1;
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path file = folder / "settings.db";
    Expected expected;
    if (data[0] % 2 == 0) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    } else if (!WriteRows(file, data + 1, data + size, expected)) {
        return 0;
    }
    const std::string original = ReadFile(file);

    const platform::StoredValue text(std::string("1 2 \0 4", 7));
    bool kept = false;
    int written = 0;
    {
        auto store = platform::OpenSqliteStore(file.string());
        if (!store) fuzz::Fail();
        ReadAsTheGame(*store);
        for (const auto& [key, value] : expected)
            if (store->Get(key) != value) fuzz::Fail();
        kept = store->Transaction([&] {
            written = store->GetInt("Point", 0) == 7 ? 8 : 7;
            store->SetInt("Point", written);
            store->SetString("Numbers_1", std::get<std::string>(text));
        });
        if (kept && (store->GetInt("Point", -1) != written || store->Get("Numbers_1") != text))
            fuzz::Fail();
    }
    // A file set aside keeps the bytes it had.
    const fs::path aside = folder / "settings.db.corrupt-1";
    if (fs::exists(aside) && data[0] % 2 == 0 && ReadFile(aside) != original) fuzz::Fail();
    // What the store said it kept is there the next time.
    auto again = platform::OpenSqliteStore(file.string());
    if (!again) fuzz::Fail();
    ReadAsTheGame(*again);
    if (kept && (again->GetInt("Point", -1) != written || again->Get("Numbers_1") != text))
        fuzz::Fail();
    return 0;
}
