// The share button: takes a picture of the whole screen as drawn at the end of the frame,
// saves it as "shared img.png" in the cache folder and opens the share sheet with it, the
// share subject and the store link. The share sheet's answer is logged; a toast tells the
// player when the app they chose could not take the picture.
// Handler: ShareScreen. Sequence: TakeScreenshotAndShare.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/share/Share.h"

namespace game {

class ShareButton : public platform::Component {
  public:
    LOTTO_COMPONENT(ShareButton)
    static constexpr const char* kFileName = "shared img.png";
    static constexpr const char* kSubject = "Be Rich by KORUVEN";

    void ShareScreen();
    void Reflect(platform::Reflector& r) override;

  private:
    platform::Routine TakeScreenshotAndShare();
    // Saves the picture; on failure logs the reason, tells the player and returns "".
    std::string SavePicture(const platform::ShareService& service);
    static std::string StoreLink();
};

}  // namespace game
