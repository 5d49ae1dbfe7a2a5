// The SQLite settings store: schema, durability settings, prepared statements, and the
// recovery of a store file that cannot be read.
#include "platform/store/SqliteStore.h"

#include <fcntl.h>  // AT_FDCWD, fcntl locks
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>  // renameat2 and RENAME_NOREPLACE (glibc >= 2.28 with _GNU_SOURCE)
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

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

bool PathExists(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) return false;
    return true;  // present, or unknown (then better treated as taken)
}

bool Writable(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// What keeps the store at `path` from being written, in words the player can act on; empty when
// nothing can be seen from outside SQLite.
std::string WhyUnwritable(const std::string& path) {
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    struct statvfs volume {};
    if (::statvfs(folder.c_str(), &volume) == 0) {
        if (volume.f_flag & ST_RDONLY) return "it is on a read-only file system";
        if (volume.f_bavail == 0) return "the disk is full; free some space";
    }
    if (PathExists(file) && !Writable(path))
        return file.filename().string() + " is read-only; make it writable";
    for (const char* suffix : kSideFileSuffixes) {
        const std::string side = path + suffix;
        if (PathExists(side) && !Writable(side))
            return fs::path(side).filename().string() +
                   " is read-only, left by an earlier run; remove it while the game is closed, "
                   "or make it writable";
    }
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return "its folder " + folder.string() + " is read-only; make it writable";
    return "";
}

// What the player can do about a failed write or open of the store at `path`.
std::string Hint(int result, const std::string& path) {
    switch (result & 0xff) {
        case SQLITE_FULL:
            return " (free some disk space)";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return " (another copy of the game may be using the store; close it)";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR: {
            const std::string why = WhyUnwritable(path);
            if (!why.empty()) return " (" + why + ")";
            return (result & 0xff) == SQLITE_IOERR ? ""
                                                   : " (check that the store's folder is writable)";
        }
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

SqliteStore::OpenResult Failure(const QueryResult& query, const std::string& path) {
    return Failure(IsUnreadable(query.code), query.error + Hint(query.code, path));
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

// Whether another process has the shared-memory index `shm` open: every SQLite connection holds
// a read lock on its dead-man byte while it uses the file.
bool SharedMemoryInUse(const std::string& shm) {
    constexpr off_t kDeadManByte = 128;  // SQLite's unix VFS: (22 + 8) * 4 + 8
    const int fd = ::open(shm.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;  // cannot tell: better left alone
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kDeadManByte;
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// A side file this process cannot write (the shared memory an earlier read-only run made, with
// the store file's mode then) makes every write fail once the store is writable again. One this
// process owns is given the store's mode; the shared-memory index, which SQLite rebuilds from
// the WAL, is removed when no copy of the game has it open. What cannot be mended is named by
// the write check of the open.
void RepairSideFiles(const std::string& path) {
    struct stat store {};
    if (!Writable(path) || ::stat(path.c_str(), &store) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (!PathExists(side) || Writable(side)) continue;
        if (::chmod(side.c_str(), store.st_mode & 0666) == 0 && Writable(side)) {
            Log::Warning("Settings store " + path + ": " + side +
                         " was read-only, left by an earlier run; made it writable");
        } else if (std::string(suffix) == "-shm" && !SharedMemoryInUse(side) &&
                   ::unlink(side.c_str()) == 0) {
            Log::Warning("Settings store " + path + ": " + side +
                         " was read-only, left by an earlier run; removed it (SQLite makes it "
                         "anew)");
        }
    }
}

// Whether an open may write: takes the write lock and changes page 1 without keeping it, so a
// read-only file, folder, file system or side file shows now rather than at the first change.
// A store another copy of the game is writing is no reason to refuse: SQLITE_OK then.
int CheckWritable(sqlite3* db) {
    const QueryResult version = Query(db, "PRAGMA user_version");
    if (version.code != SQLITE_OK) return version.code;
    const std::string same = version.rows.empty() ? "0" : version.rows[0];
    const std::string probe = "BEGIN IMMEDIATE; PRAGMA user_version = " + same + ";";
    sqlite3_busy_timeout(db, 0);  // a lock held now says enough: the store is there to write
    int result = sqlite3_exec(db, probe.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if ((result & 0xff) == SQLITE_BUSY) result = SQLITE_OK;
    return result;
}

// A database holding anything but the settings table is someone else's: it is neither written
// nor moved. Checked before anything could write.
std::optional<SqliteStore::OpenResult> CheckNotForeign(sqlite3* db, const std::string& path) {
    const QueryResult foreign =
        Query(db,
              "SELECT name FROM sqlite_master WHERE tbl_name NOT LIKE 'settings' AND name NOT LIKE "
              "'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    if (foreign.code != SQLITE_OK) return Failure(foreign, path);
    if (foreign.rows.empty()) return std::nullopt;
    std::string names;
    for (const auto& name : foreign.rows) names += (names.empty() ? "" : ", ") + name;
    return Failure(false, "it is another program's database (it holds " + names +
                              "); it is left as it is, neither changed nor moved; give the "
                              "game a store path of its own with --store");
}

// Whether the settings table is there (`exists`) and fit to hold the store.
std::optional<SqliteStore::OpenResult> CheckSettings(sqlite3* db, const std::string& path,
                                                     bool& exists) {
    const QueryResult existing =
        Query(db, "SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE");
    if (existing.code != SQLITE_OK) return Failure(existing, path);
    exists = !existing.rows.empty();
    if (!exists) return std::nullopt;
    if (existing.rows[0] != "table")
        return Failure(true, "'settings' is a " + existing.rows[0] + ", not a table");
    if (const std::string problem = CheckSettingsTable(db); !problem.empty())
        return Failure(true, "wrong settings table: " + problem);
    return std::nullopt;
}

// Whether a line of integrity_check's report is about an index alone: an entry that disagrees
// with the table, or a damaged page that is an index's root (a store's index is one page).
// A REINDEX rebuilds such an index from the rows.
bool IsIndexProblem(const std::string& line, const std::vector<std::string>& indexRoots) {
    if (line.rfind("row ", 0) == 0 && line.find(" missing from index ") != std::string::npos)
        return true;
    if (line.rfind("wrong # of entries in index ", 0) == 0 ||
        line.rfind("non-unique entry in index ", 0) == 0)
        return true;
    for (const std::string& root : indexRoots) {
        if (line.rfind("On tree page " + root + " ", 0) == 0 ||
            line.rfind("Page " + root + ": ", 0) == 0)
            return true;
    }
    return false;
}

struct Integrity {
    QueryResult query;               // the check's failure (code)
    std::vector<std::string> lines;  // its report, one problem a line ("ok" when there is none)
    bool ok = false;                 // every page, row and index checks out
    bool indexesOnly = false;        // not ok, but only because of what a REINDEX rebuilds
    std::string Report() const {
        std::string report = "integrity_check: " + (lines.empty() ? "no answer" : lines[0]);
        if (lines.size() > 1) report += " (and " + std::to_string(lines.size() - 1) + " more)";
        return report;
    }
};

// Reads every page and compares every index with its table (the store is a few kilobytes): a
// damaged key index would otherwise read a stored key as absent, and the next write would add a
// second row for it.
Integrity CheckIntegrity(sqlite3* db) {
    Integrity result;
    result.query = Query(db, "PRAGMA integrity_check(100)");
    if (result.query.code != SQLITE_OK) return result;
    for (const std::string& row : result.query.rows) {
        size_t start = 0;
        while (start <= row.size()) {
            const size_t end = std::min(row.find('\n', start), row.size());
            const std::string line = row.substr(start, end - start);
            if (!line.empty() && line.rfind("*** in database ", 0) != 0)
                result.lines.push_back(line);
            start = end + 1;
        }
    }
    result.ok = result.lines.size() == 1 && result.lines[0] == "ok";
    if (result.ok || result.lines.empty()) return result;
    const QueryResult roots = Query(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    result.indexesOnly =
        roots.code == SQLITE_OK &&
        std::all_of(result.lines.begin(), result.lines.end(),
                    [&](const std::string& line) { return IsIndexProblem(line, roots.rows); });
    return result;
}

// The keys the settings table's key index holds that no row of the table has, as the end of a
// log line; empty when there are none or the index cannot be read.
std::string KeysOnlyTheIndexHolds(sqlite3* db) {
    const QueryResult keys =
        Query(db,
              "SELECT key FROM settings INDEXED BY sqlite_autoindex_settings_1 WHERE key IS NOT "
              "NULL EXCEPT SELECT key FROM settings NOT INDEXED");
    if (keys.code != SQLITE_OK || keys.rows.empty()) return "";
    std::string named;
    for (const std::string& key : keys.rows) named += (named.empty() ? "\"" : ", \"") + key + "\"";
    return " (the old index also named " + named + ", which no row holds)";
}

// Rebuilds the indexes and keeps the rebuild only when the whole file then checks out, so a
// file the rebuild cannot mend is set aside with its bytes as they were. Empty when mended,
// else why not.
std::string RebuildIndexes(sqlite3* db, const std::string& path, int& code) {
    code = sqlite3_exec(db, "BEGIN IMMEDIATE; REINDEX;", nullptr, nullptr, nullptr);
    std::string why;
    if (code != SQLITE_OK) {
        why = std::string("REINDEX: ") + sqlite3_errmsg(db) + Hint(code, path);
    } else {
        const Integrity after = CheckIntegrity(db);
        code = after.query.code;
        if (code != SQLITE_OK)
            why = after.query.error;
        else if (!after.ok)
            why = "after REINDEX, " + after.Report();
        else if ((code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK)
            why = std::string("COMMIT: ") + sqlite3_errmsg(db) + Hint(code, path);
    }
    if (!why.empty()) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return why;
}

// "file:" URI text for `path`, every byte outside the unreserved set escaped.
std::string FileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("-._~/", c)) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 15];
        }
    }
    return uri;
}

// The values of a store file that can be read but not written, read once into a memory store
// that plays on top of them and says that nothing is kept. Opened immutable when no WAL holds
// commits, so that the read leaves no side file behind; the rows are read by a scan of the
// table, so a damaged key index cannot hide one (of two rows for a key, the later is read).
SqliteStore::OpenResult ReadOnlySnapshot(const std::string& path,
                                         std::unique_ptr<SettingsStore>& snapshot) {
    std::error_code error;
    const auto walSize = fs::file_size(path + "-wal", error);
    const bool walHoldsCommits = !error && walSize > 0;
    const std::string uri = FileUri(path) + (walHoldsCommits ? "?mode=ro" : "?immutable=1");
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (opened != SQLITE_OK) {
        return Failure(IsUnreadable(opened),
                       std::string("cannot open it to read: ") +
                           (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened)));
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (auto failed = CheckNotForeign(db.get(), path)) return std::move(*failed);
    const Integrity integrity = CheckIntegrity(db.get());
    if (integrity.query.code != SQLITE_OK) return Failure(integrity.query, path);
    if (!integrity.ok && !integrity.indexesOnly) return Failure(true, integrity.Report());
    bool exists = false;
    if (auto failed = CheckSettings(db.get(), path, exists)) return std::move(*failed);

    auto values = std::make_unique<MemoryStore>(false);
    if (exists) {
        sqlite3_stmt* rows = nullptr;
        int result = sqlite3_prepare_v2(
            db.get(), "SELECT kind, ivalue, svalue, key FROM settings NOT INDEXED ORDER BY rowid",
            -1, &rows, nullptr);
        while (result == SQLITE_OK && (result = sqlite3_step(rows)) == SQLITE_ROW) {
            result = SQLITE_OK;
            const auto* rawKey = reinterpret_cast<const char*>(sqlite3_column_text(rows, 3));
            const std::string key(rawKey ? rawKey : "",
                                  static_cast<size_t>(sqlite3_column_bytes(rows, 3)));
            const std::optional<StoredValue> value = DecodeRow(rows, path, key);
            if (!value) continue;
            if (const int* number = std::get_if<int>(&*value))
                values->SetInt(key, *number);
            else
                values->SetString(key, std::get<std::string>(*value));
        }
        const std::string message = sqlite3_errmsg(db.get());
        sqlite3_finalize(rows);
        if (result != SQLITE_DONE)
            return Failure(IsUnreadable(result), "cannot read its rows: " + message);
    }
    snapshot = std::move(values);
    return {};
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
    RepairSideFiles(path);

    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // closed on every failure below; raw can be set even when opening failed
    if (opened != SQLITE_OK) {
        return Failure(IsUnreadable(opened),
                       std::string("cannot open: ") +
                           (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened)) +
                           Hint(opened, path));
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Until the file has checked out, closing must not checkpoint a WAL into it (and delete the
    // WAL): an unreadable store is moved aside with its side files as they are.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Before anything is read: a read of a read-only file in WAL mode would leave a read-only
    // shared-memory file behind.
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        return Failure(false, "the file cannot be written" + Hint(SQLITE_READONLY, path));
    if (const int writable = CheckWritable(db.get()); writable != SQLITE_OK) {
        return Failure(IsUnreadable(writable), std::string("cannot write it: ") +
                                                   sqlite3_errstr(writable) + Hint(writable, path));
    }
    // The schema is checked before anything is written, so that a file that is moved aside
    // keeps its bytes, and another program's database is not touched.
    if (auto failed = CheckNotForeign(db.get(), path)) return std::move(*failed);
    Integrity integrity = CheckIntegrity(db.get());
    if (integrity.query.code != SQLITE_OK) return Failure(integrity.query, path);
    if (integrity.indexesOnly) {
        // The rows are taken as right. Should the damage be in a row's copy of its key rather
        // than the index's, the key the index held is named here, for whoever looks.
        const std::string orphans = KeysOnlyTheIndexHolds(db.get());
        int code = SQLITE_OK;
        if (const std::string why = RebuildIndexes(db.get(), path, code); !why.empty()) {
            // Unreadable too when the rebuild finds two rows for one key: which one holds the
            // player's value cannot be told. A store busy or read-only is left for the next start.
            const bool lost =
                code == SQLITE_OK || IsUnreadable(code) || (code & 0xff) == SQLITE_CONSTRAINT;
            return Failure(lost, integrity.Report() + "; REINDEX cannot mend it (" + why + ")");
        }
        Log::Warning("Settings store " + path + ": " + integrity.Report() +
                     "; rebuilt its indexes from the table's rows" + orphans);
        integrity.ok = true;
    }
    if (!integrity.ok) return Failure(true, integrity.Report());
    bool exists = false;
    if (auto failed = CheckSettings(db.get(), path, exists)) return std::move(*failed);

    const bool wantWal = journal == StoreJournal::WriteAhead;
    const QueryResult mode =
        Query(db.get(), wantWal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    if (mode.code != SQLITE_OK) return Failure(mode, path);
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
        if (set.code != SQLITE_OK) return Failure(set, path);
    }

    if (!exists) {
        char* message = nullptr;
        const int created = sqlite3_exec(db.get(), kCreateSchemaSql, nullptr, nullptr, &message);
        if (created != SQLITE_OK) {
            const std::string error = message ? message : sqlite3_errstr(created);
            sqlite3_free(message);
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            // SQLITE_ERROR here means the schema is in the way (say, an index named settings).
            return Failure(IsUnreadable(created) || (created & 0xff) == SQLITE_ERROR,
                           "cannot create the settings table: " + error + Hint(created, path));
        }
    }

    OpenResult result;
    result.store.reset(new SqliteStore(std::move(db), path));
    if (const int prepared = result.store->PrepareStatements(); prepared != SQLITE_OK) {
        // Still a schema problem when the table checked out (a trigger on it, say).
        return Failure(IsUnreadable(prepared) || (prepared & 0xff) == SQLITE_ERROR,
                       "cannot prepare the store's statements: " +
                           result.store->Describe(prepared) + Hint(prepared, path));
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
                   "\": " + Describe(result) + Hint(result, path_) + "; the default is used");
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

// Steps a bound write; a write that did not commit is logged with SQLite's reason, never silent
// (but for a retry that finds the store still busy: that is no news).
void SqliteStore::RunWrite(sqlite3_stmt* statement, int bindResult, const std::string& what) {
    const int result = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
    if (result == SQLITE_DONE) {
        if (transactionDepth_ == 0) lastChangeKept_ = true;  // in a transaction, the commit says
        return;
    }
    writeFailed_ = true;
    Refused(result);
    if (retrying_ && busy_) return;
    Log::Error("Settings store " + path_ + ": cannot " + what + ": " + Describe(result) +
               Hint(result, path_) + "; the change is not saved");
}

void SqliteStore::Refused(int result) {
    if ((result & 0xff) == SQLITE_BUSY)
        busy_ = true;  // kept for a retry: no sign that writes are not kept
    else
        lastChangeKept_ = false;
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

// A write outside a transaction is a change of its own, kept for a retry when the store is busy.
void SqliteStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ > 0) return Write(key, StoredValue(std::in_place_type<int>, value));
    KeepOrRetry([key, value](SettingsStore& store) { store.SetInt(key, value); },
                "save \"" + key + "\"");
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ > 0)
        return Write(key, StoredValue(std::in_place_type<std::string>, value));
    KeepOrRetry([key, value](SettingsStore& store) { store.SetString(key, value); },
                "save \"" + key + "\"");
}

bool SqliteStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return Read(key).has_value();
}

void SqliteStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ == 0) {
        KeepOrRetry([](SettingsStore& store) { store.DeleteAll(); }, "delete all keys");
        return;
    }
    StatementUse use(deleteAll_.get());
    RunWrite(deleteAll_.get(), SQLITE_OK, "delete all keys");
}

std::optional<StoredValue> SqliteStore::Get(const std::string& key) {
    std::lock_guard lock(mutex_);
    return Read(key);
}

int SqliteStore::Exec(const char* sql, const std::string& what) {
    char* message = nullptr;
    const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message);
    if (result != SQLITE_OK && !(retrying_ && (result & 0xff) == SQLITE_BUSY)) {
        Log::Error("Settings store " + path_ + ": cannot " + what + ": " +
                   (message ? std::string(message) : Describe(result)) + Hint(result, path_) +
                   "; the change is not saved");
    }
    sqlite3_free(message);
    return result;
}

bool SqliteStore::Transaction(const std::function<void()>& change) {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ > 0) {
        change();
        return !writeFailed_;
    }
    // Changes refused as busy go first; while the lock is still held, this one is refused at
    // once rather than after another wait.
    if (RetryRefusedNow(), !refused_.empty()) {
        ++busyRefusals_;
        return false;
    }
    bool busy = false;
    const bool kept = RunTransaction(change, "keep a change", busy);
    if (busy) ++busyRefusals_;
    return kept;
}

bool SqliteStore::TransactionRetried(std::function<void(SettingsStore&)> change) {
    std::lock_guard lock(mutex_);
    return KeepOrRetry(std::move(change), "keep a change");
}

bool SqliteStore::KeepOrRetry(std::function<void(SettingsStore&)> change, const std::string& what) {
    if (transactionDepth_ > 0) {
        change(*this);
        return !writeFailed_;
    }
    bool busy = !(RetryRefusedNow(), refused_.empty());
    const bool kept = !busy && RunTransaction([&] { change(*this); }, what, busy);
    if (busy) {
        ++busyRefusals_;
        refused_.push_back(std::move(change));
    }
    return kept;
}

// BEGIN IMMEDIATE takes the write lock before the first read, so a read-modify-write of
// another copy of the game waits for this one instead of reading the value it replaces.
// `busy` is set when the change was refused because another program held the lock.
bool SqliteStore::RunTransaction(const std::function<void()>& change, const std::string& what,
                                 bool& busy) {
    busy_ = false;
    if (const int begun = Exec("BEGIN IMMEDIATE", what); begun != SQLITE_OK) {
        Refused(begun);
        busy = busy_;
        return false;
    }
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
    if (!writeFailed_) {
        const int committed = Exec("COMMIT", what);
        if (committed == SQLITE_OK) {
            lastChangeKept_ = true;
            return true;
        }
        Refused(committed);
    }
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);  // nothing of it is kept
    busy = busy_;
    return false;
}

int SqliteStore::RetryRefused() {
    std::lock_guard lock(mutex_);
    return RetryRefusedNow();
}

// Without the busy wait: the game's frame goes on while the lock is still held.
int SqliteStore::RetryRefusedNow() {
    if (refused_.empty() || transactionDepth_ > 0) return 0;
    sqlite3_busy_timeout(db_.get(), 0);
    retrying_ = true;
    int kept = 0;
    while (!refused_.empty()) {
        bool busy = false;
        const auto& change = refused_.front();
        if (RunTransaction([&] { change(*this); }, "keep a change made earlier", busy)) ++kept;
        if (busy) break;
        refused_.erase(refused_.begin());  // kept, or refused for good (and logged)
    }
    retrying_ = false;
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    if (kept > 0)
        Log::Info("Settings store " + path_ + ": " + std::to_string(kept) +
                  " change(s) refused while it was busy are kept now");
    return kept;
}

int SqliteStore::BusyRefusals() {
    std::lock_guard lock(mutex_);
    return busyRefusals_;
}

std::string SqliteStore::TakeSetAside() {
    std::lock_guard lock(mutex_);
    return std::exchange(setAside_, std::string());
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
    if (inMemory) return FallBackToMemory(path, first.error);
    if (!first.unreadable) {
        // A busy, locked or unwritable file is kept as it is: it may be fine next time. What it
        // holds is the player's all the same, and shown.
        std::unique_ptr<SettingsStore> snapshot;
        const SqliteStore::OpenResult read = ReadOnlySnapshot(path, snapshot);
        if (snapshot) {
            Log::Error("Settings store " + path + ": " + first.error +
                       ". Its values are read, and play goes on in memory on top of them: "
                       "nothing is saved this session.");
            return snapshot;
        }
        if (!read.unreadable)
            return FallBackToMemory(path, first.error + "; nor can it be read: " + read.error);
        first.error = read.error;  // it cannot be read either: it is set aside below
    }

    const MoveAsideResult moved = MoveAside(path);
    if (!moved.error.empty()) {
        return FallBackToMemory(
            path, "cannot be read as a store (" + first.error + ") and " + moved.error);
    }
    Log::Warning("Settings store " + path + " cannot be read as a store (" + first.error +
                 "); moved it to " + moved.target + ". The game starts with an empty store.");

    SqliteStore::OpenResult fresh = SqliteStore::Open(path, journal);
    if (fresh.store) {
        fresh.store->SetAsideAs(fs::path(moved.target).filename().string());
        return std::move(fresh.store);
    }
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
