/*
 * Holds the process-wide share service and the fallbacks that let callers use it whatever the host
 * supplied. Current returns the installed service or creates a default one, whose unset functions
 * make Capture and WritePicture fail with an explanation. The cache folder is resolved from the
 * service's own setting or the environment, then created on demand.
 */
#include "platform/share/Share.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {
std::unique_ptr<ShareService>& Slot() {
    static std::unique_ptr<ShareService> service;
    return service;
}
}  // namespace

const char* ShareResultName(ShareResult result) {
    switch (result) {
        case ShareResult::Shared:
            return "Shared";
        case ShareResult::NotShared:
            return "NotShared";
        case ShareResult::Undetermined:
            // Shares the final return with any value outside the enum.
            break;
    }
    return "Undetermined";
}

void RecordingShareSheet::Open(ShareRequest request) {
    // Recorded before the callback runs, so the callback already finds its request in `opened`.
    // The call goes through the local copy, which stays put if the callback opens another share
    // and the vector grows.
    opened.push_back(request);
    if (request.callback) request.callback(answer, answerApp);
}

bool ShareService::Capture(RgbImage& image, std::string& error) const {
    if (!capture) {
        error =
            "this build draws no frames (run with the window, or with a GL driver for "
            "offscreen drawing)";
        return false;
    }
    return capture(image, error);
}

bool ShareService::WritePicture(const std::string& path, const RgbImage& image,
                                std::string& error) const {
    if (!writePicture) {
        error =
            "this build writes no picture files (run with the window or the offscreen renderer)";
        return false;
    }
    return writePicture(path, image, error);
}

std::string ShareService::EnsureCacheFolder(std::string& error) const {
    std::string folder = cacheFolder.empty() ? DefaultCacheFolder() : cacheFolder;
    if (!MakeFolders(folder, error)) return {};
    return folder;
}

ShareService& ShareService::Current() {
    auto& slot = Slot();
    // Also covers a null service passed to Install: the next call creates a default one.
    // References returned earlier dangle once Install replaces the service.
    if (!slot) slot = std::make_unique<ShareService>();
    return *slot;
}

void ShareService::Install(std::unique_ptr<ShareService> service) {
    Slot() = std::move(service);
}

std::string DefaultCacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A variable set to an empty string counts as unset, here and for HOME; with neither, the
    // folder is relative to the working directory.
    if (cache && *cache) return std::string(cache) + "/lotto-machine";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.cache/lotto-machine";
}

bool MakeFolders(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The return value of create_directories is ignored because it is false for a folder that
    // already exists. Only the error code and this check decide.
    if (ec || !std::filesystem::is_directory(path, ec)) {
        error = "cannot make the folder " + path + ": " +
                (ec ? ec.message() : std::string("a file of that name is in the way"));
        return false;
    }
    return true;
}

}  // namespace platform
