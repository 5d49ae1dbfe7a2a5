/*
 * Serves the quit controls and the button for the online ticket page. Opening the page can fail on
 * the URL's form, on a platform with no opener, on an immediate refusal or on one reported later;
 * each case logs a warning and ends in TellNotOpened, which shows a toast in the player's
 * language.
 */
#include "game/ui/Button_Quit.h"

#include "game/data/DataManager.h"
#include "game/services/Toast.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"

namespace game {

void Button_Quit::OnClickQuit() {
    engine().Quit();
}

void Button_Quit::OnClickQuickWaitAfterAds() {
    engine().Quit();
}

void Button_Quit::OnClickOpenOnlineLottoShop() {
    if (!platform::IsWebUrl(onlineLottoShopUrl)) {
        platform::Log::Warning("the online ticket page \"" + onlineLottoShopUrl +
                               "\" is not an http or https URL and is not opened; set "
                               "Button_Quit.onlineLottoShopUrl in assets/scene/navigation.cfg");
        return TellNotOpened();
    }
    if (!engine().openUrl) {
        platform::Log::Warning("this platform cannot open " + onlineLottoShopUrl);
        return TellNotOpened();
    }
    // Installed before openUrl is called, so a failure reported after that call has returned true
    // still reaches the player; a false result is handled directly below.
    engine().urlNotOpened = [this](const std::string& url) {
        platform::Log::Warning("the system did not open " + url);
        TellNotOpened();
    };
    if (!engine().openUrl(onlineLottoShopUrl)) {
        platform::Log::Warning("the system did not open " + onlineLottoShopUrl);
        TellNotOpened();
    }
}

void Button_Quit::TellNotOpened() {
    Toast::Show(DataManager::Korean() ? notOpenedKor : notOpenedEng);
}

void Button_Quit::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, onlineLottoShopUrl);
    LOTTO_HANDLER(r, OnClickQuit);
    LOTTO_HANDLER(r, OnClickOpenOnlineLottoShop);
    LOTTO_HANDLER(r, OnClickQuickWaitAfterAds);
}

}  // namespace game
