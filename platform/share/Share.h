// The share service the game uses to share a picture of the screen: capture of the drawn
// frame, a writer of picture files, the application's cache folder, and a share sheet. The host
// installs the service that fits it (a window, an offscreen renderer, or nothing to draw with);
// game code only sees this interface.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/share/Image.h"

namespace platform {

// NotShared with an app: the player chose it and it could not take the share (the viewer
// did not open); with none: the player cancelled.
enum class ShareResult { Undetermined, Shared, NotShared };
const char* ShareResultName(ShareResult result);  // "Undetermined", "Shared", "NotShared"

// What the share sheet is asked to share, built in the order the game calls the steps.
class ShareRequest {
  public:
    using Callback = std::function<void(ShareResult, const std::string& appId)>;
    ShareRequest& AddFile(const std::string& path) {
        files.push_back(path);
        return *this;
    }
    ShareRequest& SetSubject(const std::string& s) {
        subject = s;
        return *this;
    }
    ShareRequest& SetText(const std::string& t) {
        text = t;
        return *this;
    }
    ShareRequest& SetCallback(Callback c) {
        callback = std::move(c);
        return *this;
    }
    std::vector<std::string> files;
    std::string subject;
    std::string text;
    Callback callback;
};

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    // Shows the sheet; the result arrives later through the request's callback.
    virtual void Open(ShareRequest request) = 0;
};

// Headless: keeps every request and answers at once with a fixed result.
class RecordingShareSheet : public ShareSheet {
  public:
    void Open(ShareRequest request) override;
    std::vector<ShareRequest> opened;
    ShareResult answer = ShareResult::Shared;
    std::string answerApp = "headless";
};

class ShareService {
  public:
    // Copies the frame as drawn last into `image` (RGB24, the frame's size).
    std::function<bool(RgbImage& image, std::string& error)> capture;
    // Writes `image` as a picture file at `path` (a PNG, for the desktop).
    std::function<bool(const std::string& path, const RgbImage& image, std::string& error)>
        writePicture;
    std::unique_ptr<ShareSheet> sheet = std::make_unique<RecordingShareSheet>();
    std::string cacheFolder;  // empty: DefaultCacheFolder()

    bool Capture(RgbImage& image, std::string& error) const;
    bool WritePicture(const std::string& path, const RgbImage& image, std::string& error) const;
    // The cache folder, made if missing; empty with `error` set when it cannot be made.
    std::string EnsureCacheFolder(std::string& error) const;

    static ShareService& Current();  // the service the host installed, or a headless one
    static void Install(std::unique_ptr<ShareService> service);
};

// $XDG_CACHE_HOME/lotto-machine, or ~/.cache/lotto-machine.
std::string DefaultCacheFolder();
// Makes the folder and its missing parents.
bool MakeFolders(const std::string& path, std::string& error);

}  // namespace platform
