// Which URLs may reach the system browser: plain http and https only.
#include <gtest/gtest.h>

#include <string>

#include "platform/device/UrlOpener.h"

namespace platform {
namespace {

TEST(IsWebUrl, AcceptsOnlyHttpAndHttpsWithAHost) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://www.example.com/lotto/online-ticket", true},
        {"http://example.com", true},
        {"https://example.com/a?b=c&d=e#f", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nrm -rf", false},
        {"HTTPS://EXAMPLE.COM", false},
        {" https://example.com", false},
        {"ftp://example.com", false},
    };
    // The quotes make an empty URL or a leading space visible in the failure message.
    for (const auto& c : cases) EXPECT_EQ(IsWebUrl(c.url), c.accepted) << '"' << c.url << '"';
}

}  // namespace
}  // namespace platform
