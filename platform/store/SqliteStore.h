// The desktop settings store: one SQLite file that keeps the player's data between runs.
// OpenSqliteStore (SettingsStore.h) is the entry point; it adds the recovery of an
// unreadable file, the read-only start and the memory fallback around SqliteStore::Open.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore final : public SettingsStore {
  public:
    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // set on success
        bool unreadable = false;  // the file is not a usable store (corrupt, not a database,
                                  // wrong schema); false for a busy, locked or unwritable file
        std::string error;        // why the open failed
    };
    // Opens or creates the store file at `path` (its folder must exist); moves nothing aside.
    // OpenSqliteStore calls it at start-up. A key index that disagrees with the table is
    // rebuilt; a read-only side file left by an earlier run is made writable or removed.
    static OpenResult Open(const std::string& path,
                           StoreJournal journal = StoreJournal::WriteAhead);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteAll() override;
    std::optional<StoredValue> Get(const std::string& key) override;
    bool Transaction(const std::function<void()>& change) override;
    // False from a change that could not be kept (a full disk, a store held too long by
    // another copy of the game) until a change is kept again.
    bool KeepsWrites() override;
    bool TransactionRetried(std::function<void(SettingsStore&)> change) override;
    int RetryRefused() override;
    int BusyRefusals() override;
    std::string TakeSetAside() override;
    // Called by OpenSqliteStore on the fresh store it started in place of an unreadable file.
    void SetAsideAs(std::string fileName) { setAside_ = std::move(fileName); }

  private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqliteStore(Database db, std::string path);
    int PrepareStatements();                                  // an SQLite result code
    std::optional<StoredValue> Read(const std::string& key);  // nullopt: absent or unreadable
    void Write(const std::string& key, const StoredValue& value);
    void RunWrite(sqlite3_stmt* statement, int bindResult, const std::string& what);
    void Refused(int result);                // a change did not go through: counts a busy refusal
    std::string Describe(int result) const;  // SQLite's message for a failed call

    int Exec(const char* sql, const std::string& what);  // an SQLite result code; logs a failure
    bool RunTransaction(const std::function<void()>& change, const std::string& what, bool& busy);
    int RetryRefusedNow();  // RetryRefused with the statements already held
    bool KeepOrRetry(std::function<void(SettingsStore&)> change, const std::string& what);
    // The statements are shared state; a transaction holds them across its reads and writes.
    std::recursive_mutex mutex_;
    int transactionDepth_ = 0;
    bool writeFailed_ = false;    // a write of the running transaction did not go through
    bool lastChangeKept_ = true;  // the last write or transaction, once it ended
    bool busy_ = false;           // a write of the running transaction found the store busy
    int busyRefusals_ = 0;
    bool retrying_ = false;  // a retry runs: a lock still held is no news, and not logged
    std::vector<std::function<void(SettingsStore&)>> refused_;  // kept to be run again
    std::string setAside_;
    std::string path_;
    Database db_;  // declared before the statements: they are finalized first
    Statement select_;
    Statement upsert_;
    Statement deleteAll_;
};

}  // namespace platform
