// Quitting, and the online ticket page: the configured http(s) URL is handed to the
// platform, which opens it in the system browser; any other URL is refused with a log line.
// When nothing opened, a toast tells the player in their language.
// Handlers: OnClickQuit, OnClickOpenOnlineLottoShop, OnClickQuickWaitAfterAds.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class Button_Quit : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_Quit)
    std::string onlineLottoShopUrl;          // scene value
    std::string notOpenedKor, notOpenedEng;  // the toast when nothing opened (scene values)

    void OnClickQuit();
    void OnClickOpenOnlineLottoShop();
    void OnClickQuickWaitAfterAds();
    void Reflect(platform::Reflector& r) override;

  private:
    void TellNotOpened();
};

}  // namespace game
