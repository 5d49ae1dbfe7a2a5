// The persistent key/value store of integers and texts that the game keeps the
// player's data in. One interface, an SQLite file for play and memory for tests.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace platform {

using StoredValue = std::variant<int, std::string>;

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // A read of an absent key, or of a key holding the other kind, returns the default
    // and writes nothing.
    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    // Every write is durable when the call returns.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::optional<StoredValue> Get(
        const std::string& key) = 0;  // for the driver's `store` query
    // Runs `change` (reads and writes of this store) as one transaction: its writes are kept
    // all together or not at all, and another copy of the game on the same store waits for it
    // rather than interleaving, so a read-modify-write loses nothing. Returns whether the
    // writes are kept: false when the store could not write them (nothing of the change is
    // kept then) or keeps nothing beyond this session. A transaction inside another is part
    // of the outer one.
    virtual bool Transaction(const std::function<void()>& change) = 0;
    // Whether the writes outlive this session, as far as the store can tell now: false for a
    // stand-in, and while a store kept in a browser cannot copy its writes there. The game tells
    // the player when it turns false.
    virtual bool KeepsWrites() = 0;

    // Runs `change` as Transaction does, given this store. When another program holds the
    // store's write lock past the store's wait, the change is kept and run again, in order
    // with any other so kept, once the lock frees (RetryRefused): a balance change the player
    // cannot repeat is not lost. `change` holds by value what it uses: it may run after its
    // caller is gone. Returns whether the change was kept now.
    virtual bool TransactionRetried(std::function<void(SettingsStore&)> change) {
        return Transaction([&] { change(*this); });
    }
    // Runs the changes TransactionRetried kept, without waiting on a lock still held; returns
    // how many of them went through.
    virtual int RetryRefused() { return 0; }
    // How many changes were refused because another program held the write lock past the
    // store's wait (a second copy of the game stuck in a change). Such a refusal says nothing
    // about whether writes are kept: the same change goes through once the lock frees.
    virtual int BusyRefusals() { return 0; }
    // The file name ("settings.db.corrupt-2") that an unreadable store file was set aside
    // under when this store was opened, so that the game tells the player; given once, empty
    // after that and when nothing was set aside.
    virtual std::string TakeSetAside() { return ""; }
};

std::unique_ptr<SettingsStore> MakeMemoryStore();
// A memory store standing in for a store file that cannot be used: play goes on, but its
// transactions report that nothing is kept, so the game can tell the player.
std::unique_ptr<SettingsStore> MakeStandInStore();
// How an SQLite store keeps its commits: a write-ahead log beside the file (one sync a
// commit, and another copy of the game can read while one writes), or the rollback journal,
// which leaves the file alone holding everything between two commits (the page's store, whose
// folder is copied whole and shared by no other process).
enum class StoreJournal { WriteAhead, Rollback };
// Opens (or creates) the SQLite store at `path`, making its folder. A damaged key index is
// rebuilt. A file that cannot be read as a store is moved aside to "<path>.corrupt-<n>" (never
// deleted), the move is logged, and an empty store is started in its place. A file that can be
// read but not written is read once: play goes on in memory on top of its values, and the
// store says that nothing is kept.
std::unique_ptr<SettingsStore> OpenSqliteStore(const std::string& path,
                                               StoreJournal journal = StoreJournal::WriteAhead);
// "$XDG_DATA_HOME/lotto-machine/settings.db", or "~/.local/share/lotto-machine/settings.db".
std::string DefaultStorePath();

}  // namespace platform
