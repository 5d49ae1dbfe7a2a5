// The online ticket page: an http(s) URL is handed to the platform, anything else is
// refused with a log line and never reaches it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/Button_Quit.h"
#include "platform/core/Engine.h"

namespace game {
namespace {

TEST(Button_Quit, OpensOnlyWebUrls) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {{"https://www.example.com/lotto", true},
                          {"file:///etc/passwd", false},
                          {"-oProxyCommand=evil", false},
                          {"", false}};
    for (const auto& c : cases) {
        platform::Engine engine{platform::EngineServices{}};
        std::vector<std::string> opened;
        engine.openUrl = [&](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        auto* quit = engine.CreateObject("ShopButton")->AddComponent<Button_Quit>();
        quit->onlineLottoShopUrl = c.url;
        quit->OnClickOpenOnlineLottoShop();
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
        EXPECT_FALSE(engine.quitRequested());
    }
}

}  // namespace
}  // namespace game
