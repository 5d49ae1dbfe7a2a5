// The page's share sheet: the browser's own (the Web Share API, the picture as a file) where
// the browser has one, a download of the picture otherwise (platform/web/web-share.js). The
// page makes the PNG itself from the pixels, through a canvas, so the share service's
// "written" picture is kept in memory under its path (WebPictureShelf) until the sheet
// offers it to the page. The page's answer comes later, from the browser's promise, and is
// the share result: shared through the sheet ("web-share") or downloaded ("download"); not
// shared with no app when the player cancelled the sheet; not shared with the app that
// failed, so the game tells the player, as on the desktop when the viewer did not open.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/share/Image.h"
#include "platform/share/Share.h"

namespace platform {

// The pictures the share service wrote on the page, by path: the latest one of each.
class WebPictureShelf {
  public:
    bool Write(const std::string& path, const RgbImage& image, std::string& error);
    const RgbImage* Find(const std::string& path) const;

  private:
    std::map<std::string, RgbImage> pictures_;
};

// What the page did with an offered picture: the numbers web-share.js answers with.
enum class WebShareOutcome : int {
    SharedBySheet = 0,
    Downloaded = 1,
    Cancelled = 2,
    SheetFailed = 3,
    DownloadFailed = 4,
};

// The share result and app an outcome of the page's (an unknown one is a failure).
struct WebShareAnswer {
    ShareResult result;
    std::string app;
};
WebShareAnswer AnswerOf(int outcome);

// A picture offered to the page: RGBA, 8 bits a channel, opaque, rows from the top (what a
// canvas's ImageData holds).
struct WebShareOffer {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::string fileName;
    std::string title;
    std::string text;
};
std::vector<uint8_t> RgbaOf(const RgbImage& image);

class WebShareSheet : public ShareSheet {
  public:
    using OfferToPage = std::function<void(const WebShareOffer&)>;
    WebShareSheet(std::shared_ptr<const WebPictureShelf> shelf, OfferToPage offer);
    ~WebShareSheet() override;
    // Offers the request's picture to the page. One sheet at a time: a new share answers the
    // one still open as not shared (cancelled), and that one's late answer is ignored.
    void Open(ShareRequest request) override;
    // The page's answer to the offer `id`; one that is not open (answered, replaced, or from
    // an earlier sheet) is ignored.
    void Finish(int id, int outcome);
    // The sheet the page answers (the newest one alive), or none.
    static WebShareSheet* Active();

  private:
    void Answer(ShareResult result, const std::string& app);
    std::shared_ptr<const WebPictureShelf> shelf_;
    OfferToPage offer_;
    int open_ = 0;  // the id of the offer awaiting the page's answer, 0 for none
    ShareRequest request_;
};

}  // namespace platform
