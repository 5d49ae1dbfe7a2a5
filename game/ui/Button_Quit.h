// Quitting, and the online ticket page: the configured http(s) URL is handed to the
// platform, which opens it in the system browser; any other URL is refused with a log line.
// Handlers: OnClickQuit, OnClickOpenOnlineLottoShop, OnClickQuickWaitAfterAds.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class Button_Quit : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_Quit)
    std::string onlineLottoShopUrl;  // scene value

    void OnClickQuit();
    void OnClickOpenOnlineLottoShop();
    void OnClickQuickWaitAfterAds();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
