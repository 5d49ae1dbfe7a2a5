/*
 * Joins the share service to the browser. The service's writer puts pictures on a shelf in memory,
 * the sheet takes them from there and offers them to the page, and the page's outcome returns
 * through an exported C function to the active sheet.
 */
#include "platform/web/WebShare.h"

#include <memory>

#include "platform/web/WebShareSheet.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's half: web-share.js offers the picture and answers with an outcome, which comes
// back through lotto_web_share_finished once the browser's promise settles.
EM_JS(void, lotto_web_share_offer,
      (int id, const uint8_t* rgba, int width, int height, const char* fileName, const char* title,
       const char* text),
      {
          lottoWebShare
              .offer({
                  pixels : HEAPU8.slice(rgba, rgba + width * height * 4),
                  width : width,
                  height : height,
                  fileName : UTF8ToString(fileName),
                  title : UTF8ToString(title),
                  text : UTF8ToString(text)
              })
              .then(function(outcome) { _lotto_web_share_finished(id, outcome); });
      });

// The script calls this by its C name, so it needs C linkage and must survive dead-code removal.
// An answer that arrives when no sheet exists is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void lotto_web_share_finished(int id, int outcome) {
    if (auto* sheet = platform::WebShareSheet::Active()) sheet->Finish(id, outcome);
}
#endif

namespace platform {

bool InstallWebShare([[maybe_unused]] ShareService& service) {
#ifdef __EMSCRIPTEN__
    // Shared by the writer and the sheet, so Open finds what writePicture stored under the same
    // path.
    auto shelf = std::make_shared<WebPictureShelf>();
    service.writePicture = [shelf](const std::string& path, const RgbImage& image,
                                   std::string& error) { return shelf->Write(path, image, error); };
    // The script copies pixels and strings before it returns, so the offer need not outlive the
    // call.
    service.sheet = std::make_unique<WebShareSheet>(shelf, [](const WebShareOffer& offer) {
        lotto_web_share_offer(offer.id, offer.rgba.data(), offer.width, offer.height,
                              offer.fileName.c_str(), offer.title.c_str(), offer.text.c_str());
    });
    return true;
#else
    return false;
#endif
}

}  // namespace platform
