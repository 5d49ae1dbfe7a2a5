// The in-memory settings store: the headless stand-in for the SQLite store, with the same
// semantics and nothing kept after it is destroyed (tests, `--store :memory:`, and the
// fallback when no store file can be opened).
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/store/SettingsStore.h"

namespace platform {

class MemoryStore final : public SettingsStore {
  public:
    explicit MemoryStore(bool keeps = true) : keeps_(keeps) {}
    int GetInt(const std::string& key, int defaultValue = 0) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteAll() override;
    std::optional<StoredValue> Get(const std::string& key) override;
    bool Transaction(const std::function<void()>& change) override;
    bool KeepsWrites() override { return keeps_; }

  private:
    // The store may be shared by the game and the driver; a transaction holds it across
    // the reads and writes it makes.
    std::recursive_mutex mutex_;
    bool keeps_;  // false for a stand-in: its writes end with the session
    std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace platform
