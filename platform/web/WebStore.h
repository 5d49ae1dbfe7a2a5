// The page's settings store: the SQLite store on a file of the page's memory file system, in
// a folder that the page's store script (site/store-page.js) loads from IndexedDB before the
// game starts and copies back after every commit.
#pragma once

#include <memory>
#include <string>

#include "platform/driver/ScriptDriver.h"
#include "platform/store/MirroredStore.h"

namespace platform::web {

// The folder the page keeps, and the store file in it that the page plays with.
inline constexpr const char* kPageStoreFolder = "/persist";
inline constexpr const char* kPageStorePath = "/persist/settings.db";

// The page script's copy of the folder, as the store sees it.
std::shared_ptr<StoreMirror> PageStoreMirror();
// Makes `options` open a store path inside the kept folder as the page's lasting store; other
// paths open as they do everywhere (a file in memory, gone with the page).
void UsePageStore(HostOptions& options);

}  // namespace platform::web
