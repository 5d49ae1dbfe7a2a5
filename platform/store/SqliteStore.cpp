// The SQLite settings store: schema, durability settings, prepared statements, and the
// recovery of a store file that cannot be read.
#include "platform/store/SqliteStore.h"

#include <fcntl.h>  // AT_FDCWD
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>  // renameat2 and RENAME_NOREPLACE (glibc >= 2.28 with _GNU_SOURCE)
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Durability: every SetInt/SetString/DeleteAll is one autocommit transaction, and the store
// runs in WAL mode with synchronous=FULL, in which SQLite fsyncs the WAL before the commit
// returns; a crash or a power cut after the call returns loses nothing (the next open replays
// the WAL). WAL rather than the rollback journal because a commit then costs one fsync
// instead of four or five (journal twice, database, folder), and the game writes its keys one
// by one on the main thread. The rollback journal with synchronous=FULL also leaves a window in
// which a power cut just after the commit resurrects the unlinked journal and rolls the commit
// back; only synchronous=EXTRA syncs the folder after the unlink. So where WAL is not available
// (a file system without shared memory), or where the caller asks for it (the page's store,
// StoreJournal::Rollback), the store keeps the rollback journal and uses EXTRA.
// fullfsync makes macOS flush the drive's cache as well; it does nothing on Linux.
// Another copy of the game writing: its transactions take milliseconds, so a wait this long
// means it is stuck, and the change is refused rather than the game frozen.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kKindInt = 1;   // settings.kind of a row whose value is in ivalue
constexpr int kKindText = 2;  // settings.kind of a row whose value is in svalue
constexpr int kMaxCorruptCopies = 1000;
constexpr const char* kSideFileSuffixes[] = {"-journal", "-wal", "-shm"};

// user_version 1 is this layout; a later layout can migrate from it.
constexpr const char* kCreateSchemaSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " ivalue INTEGER,"
    " svalue TEXT);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kSelectSql = "SELECT kind, ivalue, svalue FROM settings WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO settings(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, "
    "svalue = excluded.svalue";
constexpr const char* kDeleteAllSql = "DELETE FROM settings";

bool IsUnreadable(int result) {
    const int code = result & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// What the player can do about a failed write or open.
std::string Hint(int result) {
    switch (result & 0xff) {
        case SQLITE_FULL:
            return " (free some disk space)";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return " (another copy of the game may be using the store; close it)";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return " (check that the store's folder is writable)";
        default:
            return "";
    }
}

struct QueryResult {
    int code = SQLITE_OK;
    std::string error;              // set when code is not SQLITE_OK
    std::vector<std::string> rows;  // the first column of every row, as text
};

// Runs one statement of fixed text (no parameters), collecting its first column.
QueryResult Query(sqlite3* db, const char* sql) {
    QueryResult result;
    sqlite3_stmt* statement = nullptr;
    result.code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (result.code == SQLITE_OK) {
        while ((result.code = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result.rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        if (result.code == SQLITE_DONE) result.code = SQLITE_OK;
    }
    if (result.code != SQLITE_OK) result.error = std::string(sql) + ": " + sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return result;
}

SqliteStore::OpenResult Failure(bool unreadable, std::string error) {
    SqliteStore::OpenResult result;
    result.unreadable = unreadable;
    result.error = std::move(error);
    return result;
}

SqliteStore::OpenResult Failure(const QueryResult& query) {
    return Failure(IsUnreadable(query.code), query.error + Hint(query.code));
}

std::string Lowercase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Empty when the existing settings table can hold the store, else what is wrong with it.
// Extra nullable columns are tolerated; a different key or a missing column is not.
std::string CheckSettingsTable(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &statement, nullptr) != SQLITE_OK)
        return std::string("PRAGMA table_info: ") + sqlite3_errmsg(db);
    bool hasKind = false, hasIntValue = false, hasTextValue = false, keyIsTextPrimary = false;
    int primaryColumns = 0;
    std::string problem;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* rawName = sqlite3_column_text(statement, 1);
        const auto* rawType = sqlite3_column_text(statement, 2);
        const std::string name = Lowercase(rawName ? reinterpret_cast<const char*>(rawName) : "");
        const std::string type = Lowercase(rawType ? reinterpret_cast<const char*>(rawType) : "");
        const bool notNull = sqlite3_column_int(statement, 3) != 0;
        const bool hasDefault = sqlite3_column_type(statement, 4) != SQLITE_NULL;
        const bool primary = sqlite3_column_int(statement, 5) != 0;
        if (primary) ++primaryColumns;
        if (name == "key") {
            keyIsTextPrimary = primary && type == "text";
        } else if (name == "kind") {
            hasKind = true;
        } else if (name == "ivalue") {
            hasIntValue = true;
        } else if (name == "svalue") {
            hasTextValue = true;
        } else if (notNull && !hasDefault) {
            problem = "column " + name + " is NOT NULL without a default";
        }
    }
    sqlite3_finalize(statement);
    if (!keyIsTextPrimary || primaryColumns != 1) return "column key is not the TEXT primary key";
    if (!hasKind || !hasIntValue || !hasTextValue)
        return "columns kind, ivalue and svalue are needed";
    return problem;
}

// Empty unless `path` is a non-empty file without SQLite's 16-byte magic at its start. An absent
// or empty file is fine: SQLite makes it a new database.
std::string CheckHeader(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return "";
    std::ifstream file(path, std::ios::binary);
    if (!file) return "";                                // let SQLite report why it cannot be read
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    char header[sizeof kMagic] = {};
    file.read(header, sizeof header);
    const std::streamsize got = file.gcount();
    if (got == 0) return "";
    if (got < static_cast<std::streamsize>(sizeof header) ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return "file is not a database (no SQLite header)";
    return "";
}

// A row's value, or nullopt for a row that no version of this code writes (an unknown kind,
// a missing value): such a key reads as absent until it is rewritten. An integer beyond what
// the game holds reads as the nearest it can hold, with a warning: the player's balance is
// kept as far as it can be, never read as nothing and overwritten.
std::optional<StoredValue> DecodeRow(sqlite3_stmt* row, const std::string& path,
                                     const std::string& key) {
    const int kind = sqlite3_column_int(row, 0);
    if (kind == kKindInt && sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value < INT_MIN || value > INT_MAX) {
            const int nearest = value < INT_MIN ? INT_MIN : INT_MAX;
            Log::Warning("Settings store " + path + ": \"" + key + "\" holds " +
                         std::to_string(value) + ", beyond what the game can hold; it is read as " +
                         std::to_string(nearest));
            return StoredValue(std::in_place_type<int>, nearest);
        }
        return StoredValue(std::in_place_type<int>, static_cast<int>(value));
    } else if (kind == kKindText && sqlite3_column_type(row, 2) != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        const int bytes = sqlite3_column_bytes(row, 2);  // after column_text, as SQLite asks
        return StoredValue(std::in_place_type<std::string>, text ? std::string(text, bytes) : "");
    }
    return std::nullopt;
}

// Leaves a shared statement ready for its next use on every path out of the caller.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement_;
};

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // Bound with its length: a text may hold NUL bytes. TRANSIENT: SQLite keeps its own copy.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

bool PathExists(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) return false;
    return true;  // present, or unknown (then better treated as taken)
}

// Renames without ever replacing `to`: a file there is someone's, maybe an older corrupt store.
std::error_code RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    const int failure = errno;
    if (failure != EINVAL && failure != ENOSYS) return {failure, std::system_category()};
        // The file system cannot refuse atomically: check, then rename.
#endif
    if (PathExists(to)) return std::make_error_code(std::errc::file_exists);
    std::error_code error;
    fs::rename(from, to, error);
    return error;
}

struct MoveAsideResult {
    std::string target;  // where the store file went
    std::string error;   // empty when the file and its side files were all moved
};

// Moves the store file to "<path>.corrupt-<n>", n the smallest free number, and its journal,
// WAL and shared-memory files after it (a stale WAL next to a fresh store would be replayed
// into it). Nothing is deleted or overwritten.
MoveAsideResult MoveAside(const std::string& path) {
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        const std::string target = path + ".corrupt-" + std::to_string(n);
        bool taken = PathExists(target);
        for (const char* suffix : kSideFileSuffixes) taken = taken || PathExists(target + suffix);
        if (taken) continue;
        if (const std::error_code error = RenameNoReplace(path, target)) {
            if (error == std::errc::file_exists) continue;  // appeared in the meantime
            return {"", "cannot be renamed to " + target + ": " + error.message()};
        }
        for (const char* suffix : kSideFileSuffixes) {
            const std::string side = path + suffix;
            if (!PathExists(side)) continue;
            if (const std::error_code error = RenameNoReplace(side, target + suffix))
                return {target, "was moved to " + target + " but " + side + " cannot be moved to " +
                                    target + suffix + ": " + error.message()};
        }
        return {target, ""};
    }
    return {"", "cannot be moved aside: " + path + ".corrupt-1 to -" +
                    std::to_string(kMaxCorruptCopies) + " all exist (remove old ones)"};
}

std::unique_ptr<SettingsStore> FallBackToMemory(const std::string& path, const std::string& why) {
    Log::Error("Settings store " + path + ": " + why +
               ". The game runs with a memory store: nothing is saved this session.");
    return MakeStandInStore();
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a stripped environment): ask the password database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};  // relative to the working folder: better than no store
}

}  // namespace

void SqliteStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(Database db, std::string path)
    : path_(std::move(path)), db_(std::move(db)) {}
SqliteStore::~SqliteStore() = default;

SqliteStore::OpenResult SqliteStore::Open(const std::string& path, StoreJournal journal) {
    // A file that does not even start like a database is refused before SQLite opens it: SQLite
    // would delete a journal it cannot use, and those are to be moved aside with the file.
    if (const std::string problem = CheckHeader(path); !problem.empty())
        return Failure(true, problem);

    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // closed on every failure below; raw can be set even when opening failed
    if (opened != SQLITE_OK) {
        return Failure(IsUnreadable(opened),
                       std::string("cannot open: ") +
                           (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened)) + Hint(opened));
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Until the file has checked out, closing must not checkpoint a WAL into it (and delete the
    // WAL): an unreadable store is moved aside with its side files as they are.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Reads every page: the store is a few kilobytes, and a bad page found now can be moved aside
    // instead of failing a read in the middle of play.
    const QueryResult check = Query(db.get(), "PRAGMA quick_check");
    if (check.code != SQLITE_OK) return Failure(check);
    if (check.rows.size() != 1 || check.rows[0] != "ok")
        return Failure(true, "quick_check: " + (check.rows.empty() ? "no answer" : check.rows[0]));
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        return Failure(false, "the file is read-only" + Hint(SQLITE_READONLY));

    // The schema is checked before anything is written, so that a file that is moved aside
    // keeps its bytes. A database holding anything but the settings table is someone else's:
    // it is neither written nor moved.
    const QueryResult foreign =
        Query(db.get(),
              "SELECT name FROM sqlite_master WHERE tbl_name NOT LIKE 'settings' AND name NOT LIKE "
              "'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    if (foreign.code != SQLITE_OK) return Failure(foreign);
    if (!foreign.rows.empty()) {
        std::string names;
        for (const auto& name : foreign.rows) names += (names.empty() ? "" : ", ") + name;
        return Failure(false, "it is another program's database (it holds " + names +
                                  "); it is left as it is, neither changed nor moved; give the "
                                  "game a store path of its own with --store");
    }
    const QueryResult existing =
        Query(db.get(), "SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE");
    if (existing.code != SQLITE_OK) return Failure(existing);
    if (!existing.rows.empty()) {
        if (existing.rows[0] != "table")
            return Failure(true, "'settings' is a " + existing.rows[0] + ", not a table");
        if (const std::string problem = CheckSettingsTable(db.get()); !problem.empty())
            return Failure(true, "wrong settings table: " + problem);
    }

    const bool wantWal = journal == StoreJournal::WriteAhead;
    const QueryResult mode =
        Query(db.get(), wantWal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    if (mode.code != SQLITE_OK) return Failure(mode);
    const bool wal = !mode.rows.empty() && mode.rows[0] == "wal";
    const bool inMemory = *sqlite3_db_filename(db.get(), "main") == '\0';
    if (wantWal && !wal && !inMemory) {
        Log::Warning("Settings store " + path + ": WAL is not available (journal mode " +
                     (mode.rows.empty() ? std::string("unknown") : mode.rows[0]) +
                     "); using the rollback journal with synchronous=EXTRA");
    }
    for (const char* pragma :
         {wal ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA", "PRAGMA fullfsync=ON"}) {
        const QueryResult set = Query(db.get(), pragma);
        if (set.code != SQLITE_OK) return Failure(set);
    }

    if (existing.rows.empty()) {
        char* message = nullptr;
        const int created = sqlite3_exec(db.get(), kCreateSchemaSql, nullptr, nullptr, &message);
        if (created != SQLITE_OK) {
            const std::string error = message ? message : sqlite3_errstr(created);
            sqlite3_free(message);
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            // SQLITE_ERROR here means the schema is in the way (say, an index named settings).
            return Failure(IsUnreadable(created) || (created & 0xff) == SQLITE_ERROR,
                           "cannot create the settings table: " + error + Hint(created));
        }
    }

    OpenResult result;
    result.store.reset(new SqliteStore(std::move(db), path));
    if (const int prepared = result.store->PrepareStatements(); prepared != SQLITE_OK) {
        // Still a schema problem when the table checked out (a trigger on it, say).
        return Failure(IsUnreadable(prepared) || (prepared & 0xff) == SQLITE_ERROR,
                       "cannot prepare the store's statements: " +
                           result.store->Describe(prepared) + Hint(prepared));
    }
    // A good store: the last connection to close folds the WAL back into the file.
    sqlite3_db_config(result.store->db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return result;
}

int SqliteStore::PrepareStatements() {
    const auto prepare = [this](const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        const int result =
            sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return result;
    };
    int result = prepare(kSelectSql, select_);
    if (result == SQLITE_OK) result = prepare(kUpsertSql, upsert_);
    if (result == SQLITE_OK) result = prepare(kDeleteAllSql, deleteAll_);
    return result;
}

std::string SqliteStore::Describe(int result) const {
    // errmsg is the specific text ("database or disk is full") while it belongs to this error.
    if ((sqlite3_errcode(db_.get()) & 0xff) == (result & 0xff)) return sqlite3_errmsg(db_.get());
    return sqlite3_errstr(result);
}

std::optional<StoredValue> SqliteStore::Read(const std::string& key) {
    sqlite3_stmt* statement = select_.get();
    StatementUse use(statement);
    int result = BindText(statement, 1, key);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return DecodeRow(statement, path_, key);
    if (result != SQLITE_DONE) {
        Log::Error("Settings store " + path_ + ": cannot read \"" + key +
                   "\": " + Describe(result) + Hint(result) + "; the default is used");
    }
    return std::nullopt;
}

void SqliteStore::Write(const std::string& key, const StoredValue& value) {
    sqlite3_stmt* statement = upsert_.get();
    StatementUse use(statement);
    int result = BindText(statement, 1, key);
    if (const int* number = std::get_if<int>(&value)) {
        if (result == SQLITE_OK) result = sqlite3_bind_int(statement, 2, kKindInt);
        if (result == SQLITE_OK) result = sqlite3_bind_int(statement, 3, *number);
        if (result == SQLITE_OK) result = sqlite3_bind_null(statement, 4);
    } else {
        if (result == SQLITE_OK) result = sqlite3_bind_int(statement, 2, kKindText);
        if (result == SQLITE_OK) result = sqlite3_bind_null(statement, 3);
        if (result == SQLITE_OK) result = BindText(statement, 4, std::get<std::string>(value));
    }
    RunWrite(statement, result, "save \"" + key + "\"");
}

// Steps a bound write; a write that did not commit is logged with SQLite's reason, never silent.
void SqliteStore::RunWrite(sqlite3_stmt* statement, int bindResult, const std::string& what) {
    const int result = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
    if (result == SQLITE_DONE) {
        if (transactionDepth_ == 0) lastChangeKept_ = true;  // in a transaction, the commit says
        return;
    }
    writeFailed_ = true;
    lastChangeKept_ = false;
    Log::Error("Settings store " + path_ + ": cannot " + what + ": " + Describe(result) +
               Hint(result) + "; the change is not saved");
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex_);
    const std::optional<StoredValue> value = Read(key);
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number ? *number : defaultValue;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    std::optional<StoredValue> value = Read(key);
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::move(*text) : defaultValue;
}

void SqliteStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    Write(key, StoredValue(std::in_place_type<int>, value));
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    Write(key, StoredValue(std::in_place_type<std::string>, value));
}

bool SqliteStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return Read(key).has_value();
}

void SqliteStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    StatementUse use(deleteAll_.get());
    RunWrite(deleteAll_.get(), SQLITE_OK, "delete all keys");
}

std::optional<StoredValue> SqliteStore::Get(const std::string& key) {
    std::lock_guard lock(mutex_);
    return Read(key);
}

bool SqliteStore::Exec(const char* sql, const std::string& what) {
    char* message = nullptr;
    const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message);
    if (result == SQLITE_OK) return true;
    Log::Error("Settings store " + path_ + ": cannot " + what + ": " +
               (message ? std::string(message) : Describe(result)) + Hint(result) +
               "; the change is not saved");
    sqlite3_free(message);
    return false;
}

// BEGIN IMMEDIATE takes the write lock before the first read, so a read-modify-write of
// another copy of the game waits for this one instead of reading the value it replaces.
bool SqliteStore::Transaction(const std::function<void()>& change) {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ > 0) {
        change();
        return !writeFailed_;
    }
    if (!Exec("BEGIN IMMEDIATE", "start a change")) return lastChangeKept_ = false;
    transactionDepth_ = 1;
    writeFailed_ = false;
    try {
        change();
    } catch (...) {
        transactionDepth_ = 0;
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    transactionDepth_ = 0;
    if (!writeFailed_ && Exec("COMMIT", "keep a change")) return lastChangeKept_ = true;
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);  // nothing of it is kept
    return lastChangeKept_ = false;
}

bool SqliteStore::KeepsWrites() {
    std::lock_guard lock(mutex_);
    return lastChangeKept_;
}

std::unique_ptr<SettingsStore> OpenSqliteStore(const std::string& path, StoreJournal journal) {
    if (path.empty()) return FallBackToMemory("(no path)", "no store path was given");
    const bool inMemory = path == ":memory:";  // SQLite's own in-memory database
    if (!inMemory) {
        const fs::path folder = fs::path(path).parent_path();
        std::error_code error;
        if (!folder.empty()) fs::create_directories(folder, error);
        if (error) {
            return FallBackToMemory(path, "cannot create its folder " + folder.string() + ": " +
                                              error.message() +
                                              " (check the folder's permissions)");
        }
    }

    SqliteStore::OpenResult first = SqliteStore::Open(path, journal);
    if (first.store) return std::move(first.store);
    // A busy, locked or unwritable file is kept as it is: it may be fine next time.
    if (!first.unreadable || inMemory) return FallBackToMemory(path, first.error);

    const MoveAsideResult moved = MoveAside(path);
    if (!moved.error.empty()) {
        return FallBackToMemory(
            path, "cannot be read as a store (" + first.error + ") and " + moved.error);
    }
    Log::Warning("Settings store " + path + " cannot be read as a store (" + first.error +
                 "); moved it to " + moved.target + ". The game starts with an empty store.");

    SqliteStore::OpenResult fresh = SqliteStore::Open(path, journal);
    if (fresh.store) return std::move(fresh.store);
    return FallBackToMemory(path, "cannot create a fresh store: " + fresh.error);
}

std::string DefaultStorePath() {
    // A relative XDG_DATA_HOME is invalid under the XDG base-directory rules and is ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const fs::path base = dataHome && fs::path(dataHome).is_absolute()
                              ? fs::path(dataHome)
                              : HomeFolder() / ".local" / "share";
    return (base / "lotto-machine" / "settings.db").string();
}

}  // namespace platform
