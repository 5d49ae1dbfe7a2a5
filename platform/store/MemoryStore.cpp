// The in-memory settings store: one map from key to a value of either kind.
#include "platform/store/MemoryStore.h"

namespace platform {

// A key that holds a string yields the default, just like a missing key; nothing is converted.
int MemoryStore::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    // Replaces the value whatever its kind, so a key never holds an int and a string at once.
    values_.insert_or_assign(key, StoredValue(std::in_place_type<int>, value));
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(key, StoredValue(std::in_place_type<std::string>, value));
}

// True for either kind, so GetInt can still return its default for a key that is present.
bool MemoryStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void MemoryStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

// Returns a copy made under the lock, which later writes cannot change.
std::optional<StoredValue> MemoryStore::Get(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Holds the lock throughout `change`, so other threads see none of its writes or all of them.
// Calls that `change` makes to this store lock the mutex again on the same thread. If it throws,
// the lock is released but writes already made remain, as nothing is rolled back.
bool MemoryStore::Transaction(const std::function<void()>& change) {
    std::lock_guard lock(mutex_);
    change();  // memory cannot fail a write
    // The result comes from keeps_ alone, and the writes stay in the map even when it is false.
    return keeps_;
}

std::unique_ptr<SettingsStore> MakeMemoryStore() {
    return std::make_unique<MemoryStore>();
}

std::unique_ptr<SettingsStore> MakeStandInStore() {
    return std::make_unique<MemoryStore>(false);
}

}  // namespace platform
