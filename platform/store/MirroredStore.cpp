// The mirrored store: every call goes to the SQLite store; each commit asks for a copy.
#include "platform/store/MirroredStore.h"

#include "platform/core/Log.h"

namespace platform {

MirroredStore::MirroredStore(std::unique_ptr<SettingsStore> inner,
                             std::shared_ptr<StoreMirror> mirror)
    : inner_(std::move(inner)), mirror_(std::move(mirror)) {}

int MirroredStore::GetInt(const std::string& key, int defaultValue) {
    return inner_->GetInt(key, defaultValue);
}

std::string MirroredStore::GetString(const std::string& key, const std::string& defaultValue) {
    return inner_->GetString(key, defaultValue);
}

void MirroredStore::SetInt(const std::string& key, int value) {
    inner_->SetInt(key, value);
    Committed();
}

void MirroredStore::SetString(const std::string& key, const std::string& value) {
    inner_->SetString(key, value);
    Committed();
}

bool MirroredStore::HasKey(const std::string& key) {
    return inner_->HasKey(key);
}

void MirroredStore::DeleteAll() {
    inner_->DeleteAll();
    Committed();
}

std::optional<StoredValue> MirroredStore::Get(const std::string& key) {
    return inner_->Get(key);
}

bool MirroredStore::Transaction(const std::function<void()>& change) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    bool kept;
    {
        Depth inside(depth_);
        kept = inner_->Transaction(change);
    }
    Committed();
    return kept && mirror_->Problem().empty();
}

bool MirroredStore::TransactionRetried(std::function<void(SettingsStore&)> change) {
    const bool kept = inner_->TransactionRetried(std::move(change));
    Committed();
    return kept && mirror_->Problem().empty();
}

int MirroredStore::RetryRefused() {
    const int kept = inner_->RetryRefused();
    if (kept > 0) Committed();
    return kept;
}

bool MirroredStore::KeepsWrites() {
    return inner_->KeepsWrites() && mirror_->Problem().empty();
}

void MirroredStore::Committed() {
    // Inside a transaction nothing is committed yet: a copy now could keep half of it.
    if (depth_ == 0) mirror_->RequestCopy();
}

std::unique_ptr<SettingsStore> OpenMirroredStore(const std::string& path,
                                                 std::shared_ptr<StoreMirror> mirror) {
    if (!mirror->Loaded()) {
        Log::Error("Settings store " + path + ": the browser keeps no data for the page (" +
                   mirror->Problem() +
                   "). The game runs with a memory store: nothing is saved this session.");
        return MakeStandInStore();
    }
    // The rollback journal: between two commits the file alone holds the store, so a copy of
    // the folder never depends on a log or shared memory that lived only in the page.
    auto store =
        std::make_unique<MirroredStore>(OpenSqliteStore(path, StoreJournal::Rollback), mirror);
    mirror->RequestCopy();
    return store;
}

}  // namespace platform
