#include "game/ui/ShareButton.h"

#include "game/data/DataManager.h"
#include "game/services/Toast.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"

namespace game {

namespace {

// A share sheet without its file would share nothing; the player learns of the failure
// through the toast instead (a full disk, a cache folder that cannot be made).
void TellShareFailed() {
    bool kor = DataManager::instance && DataManager::instance->langaugeCode == "kor";
    Toast::Show(kor ? "화면을 저장하지 못해 공유할 수 없습니다."
                    : "Could not save the screen picture to share.");
}

// The player chose where the picture goes, and nothing opened it (no viewer, say).
void TellNotOpened() {
    // Static, so share.cfg is read once, at the first such toast, and a later edit of the file has
    // no effect during the run.
    static const platform::Config c = platform::Config::Load("ui/share.cfg");
    Toast::Show(DataManager::Korean() ? c.Text("Share.notOpenedKor")
                                      : c.Text("Share.notOpenedEng"));
}

// The path went to the clipboard: nothing else would show the player that it did.
void TellCopied() {
    static const platform::Config c = platform::Config::Load("ui/share.cfg");
    Toast::Show(DataManager::Korean() ? c.Text("Share.copiedKor") : c.Text("Share.copiedEng"));
}

}  // namespace

void ShareButton::ShareScreen() {
    StartCoroutine(TakeScreenshotAndShare());
}

platform::Routine ShareButton::TakeScreenshotAndShare() {
    co_await platform::WaitForEndOfFrame{};
    const auto& service = platform::ShareService::Current();
    std::string path = SavePicture(service);
    if (path.empty()) co_return;
    platform::ShareRequest request;
    request.AddFile(path).SetSubject(kSubject).SetText(StoreLink());
    request.SetCallback([](platform::ShareResult result, const std::string& app) {
        platform::Log::Info(std::string("Share result: ") + platform::ShareResultName(result) +
                            ", selected app: " + app);
        if (result == platform::ShareResult::NotShared && !app.empty()) TellNotOpened();
        if (result == platform::ShareResult::Shared && app == "clipboard") TellCopied();
    });
    service.sheet->Open(std::move(request));
}

std::string ShareButton::SavePicture(const platform::ShareService& service) {
    platform::RgbImage image;
    std::string error;
    if (!service.Capture(image, error)) {
        platform::Log::Error("share: cannot take the screen picture: " + error);
        TellShareFailed();
        return {};
    }
    std::string folder = service.EnsureCacheFolder(error);
    if (folder.empty()) {
        platform::Log::Error("share: " + error);
        TellShareFailed();
        return {};
    }
    // The name is fixed, so each share uses the same path in the cache folder.
    std::string path = folder + "/" + kFileName;
    platform::Log::Info(path);
    if (!service.WritePicture(path, image, error)) {
        platform::Log::Error("share: cannot save " + path + ": " + error);
        TellShareFailed();
        return {};
    }
    return path;
}

std::string ShareButton::StoreLink() {
    static const std::string link =
        platform::Config::Load("ui/share.cfg")
            .Text("Share.storeLink", "https://www.example.com/lucky-ball");
    return link;
}

void ShareButton::Reflect(platform::Reflector& r) {
    LOTTO_HANDLER(r, ShareScreen);
}

}  // namespace game
