#include "app/driver/NavigationDriver.h"

#include <memory>
#include <optional>
#include <string>

#include "app/driver/AdDriver.h"
#include "platform/core/Engine.h"
#include "platform/driver/ScriptDriver.h"
#include "platform/share/Share.h"

namespace app {

namespace {

// The headless opener of URLs and pictures: records the last URL and opens, or fails, as the
// script says.
struct HeadlessOpener {
    std::string lastUrl;
    bool opens = true;
};

bool OpenerCommand(HeadlessOpener& opener, const platform::ScriptDriver::Args& t,
                   std::string& error) {
    if (t.size() != 2 || (t[1] != "open" && t[1] != "fail")) {
        error = "write: opener open|fail";
        return false;
    }
    opener.opens = t[1] == "open";
    // The headless share sheet hands the picture to the same opener.
    if (auto* sheet = dynamic_cast<platform::RecordingShareSheet*>(
            platform::ShareService::Current().sheet.get())) {
        sheet->answer =
            opener.opens ? platform::ShareResult::Shared : platform::ShareResult::NotShared;
    }
    return true;
}

}  // namespace

void RegisterNavigationDriver(platform::ScriptDriver& driver) {
    RegisterAdDriver(driver);
    auto opener = std::make_shared<HeadlessOpener>();
    auto previous = driver.onEngineCreated;
    driver.onEngineCreated = [previous, opener](platform::ScriptDriver& d) {
        if (previous) previous(d);
        // A host that opens URLs for real (the desktop window) keeps its own opener.
        if (d.engine() && !d.engine()->openUrl)
            d.engine()->openUrl = [opener](const std::string& url) {
                opener->lastUrl = url;
                return opener->opens;
            };
    };
    driver.AddQuery(
        "url", 0,
        [opener](const platform::ScriptDriver::Args&, std::string&) -> std::optional<std::string> {
            return opener->lastUrl.empty() ? "none" : opener->lastUrl;
        });
    driver.AddCommand("opener",
                      [opener](const platform::ScriptDriver::Args& t, std::string& error) {
                          return OpenerCommand(*opener, t, error);
                      });
}

}  // namespace app
