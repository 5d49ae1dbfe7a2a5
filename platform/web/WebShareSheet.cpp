/*
 * Carries one share at a time from a stored picture to an answer. Open looks the picture up by
 * path, converts it and offers it under a fresh id; Finish accepts an outcome for that id only,
 * and Answer calls the request's callback. An open_ of 0 means no offer is waiting.
 */
#include "platform/web/WebShareSheet.h"

#include "platform/core/Log.h"

namespace platform {

namespace {

WebShareSheet*& ActiveSlot() {
    static WebShareSheet* active = nullptr;
    return active;
}

// Ids never repeat across sheets, so an answer meant for a sheet that is gone cannot close
// the next one's offer.
int NextOfferId() {
    // The first id is 1, which leaves 0 free to mean none.
    static int next = 0;
    return ++next;
}

std::string FileNameOf(const std::string& path) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

// A 2 x 2 picture must hold exactly 12 bytes. A refused one leaves any earlier picture at that
// path in place.
bool WebPictureShelf::Write(const std::string& path, const RgbImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3) {
        error = "the picture for " + path + " is empty or not RGB";
        return false;
    }
    pictures_[path] = image;
    return true;
}

const RgbImage* WebPictureShelf::Find(const std::string& path) const {
    auto it = pictures_.find(path);
    return it == pictures_.end() ? nullptr : &it->second;
}

WebShareAnswer AnswerOf(int outcome) {
    switch (static_cast<WebShareOutcome>(outcome)) {
        case WebShareOutcome::SharedBySheet:
            return {ShareResult::Shared, "web-share"};
        case WebShareOutcome::Downloaded:
            return {ShareResult::Shared, "download"};
        case WebShareOutcome::Cancelled:
            return {ShareResult::NotShared, ""};
        case WebShareOutcome::SheetFailed:
            return {ShareResult::NotShared, "web-share"};
        case WebShareOutcome::DownloadFailed:
            return {ShareResult::NotShared, "download"};
    }
    // Reached by a number that matches none of the outcomes.
    return {ShareResult::NotShared, "browser"};
}

// Reads three bytes per pixel unchecked, relying on the size test in Write; alpha is set to
// opaque.
std::vector<uint8_t> RgbaOf(const RgbImage& image) {
    const size_t count = static_cast<size_t>(image.width) * image.height;
    std::vector<uint8_t> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) {
        rgba[i * 4] = image.pixels[i * 3];
        rgba[i * 4 + 1] = image.pixels[i * 3 + 1];
        rgba[i * 4 + 2] = image.pixels[i * 3 + 2];
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}

WebShareSheet::WebShareSheet(std::shared_ptr<const WebPictureShelf> shelf, OfferToPage offer)
    : shelf_(std::move(shelf)), offer_(std::move(offer)) {
    ActiveSlot() = this;
}

WebShareSheet::~WebShareSheet() {
    // A newer sheet may already hold the slot, as when it replaces this one, and must keep it.
    if (ActiveSlot() == this) ActiveSlot() = nullptr;
}

WebShareSheet* WebShareSheet::Active() {
    return ActiveSlot();
}

void WebShareSheet::Open(ShareRequest request) {
    // A share still waiting is answered as not shared, so its callback is not lost when request_
    // is overwritten.
    if (open_ != 0) Answer(ShareResult::NotShared, "");
    const std::string path = request.files.empty() ? "" : request.files.front();
    const RgbImage* picture = shelf_ ? shelf_->Find(path) : nullptr;
    // Stored before the picture is tested, because Answer takes the callback from request_.
    request_ = std::move(request);
    if (!picture) {
        // Nothing to offer: the player hears that the picture did not go anywhere.
        Log::Error("share: no picture was written at " + path);
        return Answer(ShareResult::NotShared, "browser");
    }
    WebShareOffer offer;
    // open_ is set before the offer goes out, so an immediate answer already matches.
    offer.id = open_ = NextOfferId();
    offer.width = picture->width;
    offer.height = picture->height;
    offer.rgba = RgbaOf(*picture);
    offer.fileName = FileNameOf(path);
    offer.title = request_.subject;
    offer.text = request_.text;
    // Last: the page may answer at once (a browser that refuses before any promise).
    offer_(offer);
}

void WebShareSheet::Finish(int id, int outcome) {
    if (id == 0 || id != open_) {
        Log::Debug("share: an answer to an offer no longer open (" + std::to_string(id) + ")");
        return;
    }
    WebShareAnswer answer = AnswerOf(outcome);
    Answer(answer.result, answer.app);
}

void WebShareSheet::Answer(ShareResult result, const std::string& app) {
    // State is cleared before the callback runs: the callback may open another share, which
    // clearing afterwards would wipe out.
    open_ = 0;
    auto callback = std::move(request_.callback);
    request_ = {};
    if (callback) callback(result, app);
}

}  // namespace platform
