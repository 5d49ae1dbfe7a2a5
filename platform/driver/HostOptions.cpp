/*
 * Chooses a settings store by the first rule that fits: a memory path, then the caller's opener,
 * then SQLite.
 */
#include "platform/driver/HostOptions.h"

#include "platform/store/SettingsStore.h"

namespace platform {

std::unique_ptr<SettingsStore> OpenHostStore(const HostOptions& options) {
    if (options.storePath.empty() || options.storePath == ":memory:") return MakeMemoryStore();
    if (options.openStore) return options.openStore(options.storePath);
    return OpenSqliteStore(options.storePath);
}

}  // namespace platform
