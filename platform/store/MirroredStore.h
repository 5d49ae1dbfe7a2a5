// A settings store whose file lives in memory and is kept elsewhere by copying: the page's
// store, an SQLite file in the page's memory file system whose folder is copied into the
// browser's IndexedDB after every commit. The SQLite store does the work (its recovery of a
// damaged file included); this layer asks for the copies and reports when they cannot be kept.
#pragma once

#include <memory>
#include <string>

#include "platform/store/SettingsStore.h"

namespace platform {

// The lasting copy of a store's folder.
class StoreMirror {
  public:
    virtual ~StoreMirror() = default;
    // Whether the folder was filled from the copy; false when the copy could not be read (no
    // storage for the page: then there is nowhere to copy to either).
    virtual bool Loaded() = 0;
    // Why the copies are not being kept, empty while they are: the copy could not be loaded,
    // or the last copy failed (a full quota).
    virtual std::string Problem() = 0;
    // Asks for the folder as it is now to be copied, and returns at once. Copies run one after
    // another; requests made while one runs are served by one copy after it.
    virtual void RequestCopy() = 0;
};

class MirroredStore final : public SettingsStore {
  public:
    MirroredStore(std::unique_ptr<SettingsStore> inner, std::shared_ptr<StoreMirror> mirror);

    int GetInt(const std::string& key, int defaultValue = 0) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteAll() override;
    std::optional<StoredValue> Get(const std::string& key) override;
    // Kept when the store committed it and the copies are being kept; the copy of this
    // commit is asked for as it returns and done moments later.
    bool Transaction(const std::function<void()>& change) override;
    bool KeepsWrites() override;
    bool TransactionRetried(std::function<void(SettingsStore&)> change) override;
    int RetryRefused() override;
    int BusyRefusals() override { return inner_->BusyRefusals(); }
    std::string TakeSetAside() override { return inner_->TakeSetAside(); }

  private:
    void Committed();  // a write outside any transaction, or the outermost one, has ended

    std::unique_ptr<SettingsStore> inner_;
    std::shared_ptr<StoreMirror> mirror_;
    int depth_ = 0;  // transactions running: their writes are copied when the outermost ends
};

// Opens the SQLite store at `path`, in the folder `mirror` copies. When the copy could not be
// loaded the store is a stand-in (nothing is kept this session) and the reason is logged;
// otherwise the folder is copied at once (a damaged file set aside by the open is kept too)
// and after each commit. A store whose copies fail still holds what was loaded: the player
// plays with their points and sets, and is told that nothing new is kept.
std::unique_ptr<SettingsStore> OpenMirroredStore(const std::string& path,
                                                 std::shared_ptr<StoreMirror> mirror);

}  // namespace platform
