/*
 * Adds the ad driver's registrations and the query "url" to a script driver. The URL lives in a
 * string shared by the opener and the query, because both lambdas outlast this call.
 */
#include "game/ui/NavigationDriver.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdDriver.h"
#include "platform/core/Engine.h"
#include "platform/driver/ScriptDriver.h"

namespace game {

void RegisterNavigationDriver(platform::ScriptDriver& driver) {
    platform::RegisterAdDriver(driver);
    auto opened = std::make_shared<std::string>();
    // The hook set earlier is kept and run first, so registrations chain; an opener which that
    // hook installs is then found by the test below and left in place.
    auto previous = driver.onEngineCreated;
    driver.onEngineCreated = [previous, opened](platform::ScriptDriver& d) {
        if (previous) previous(d);
        // A host that opens URLs for real (the desktop window) keeps its own opener.
        if (d.engine() && !d.engine()->openUrl)
            d.engine()->openUrl = [opened](const std::string& url) { *opened = url; };
    };
    driver.AddQuery(
        "url", 0,
        [opened](const platform::ScriptDriver::Args&, std::string&) -> std::optional<std::string> {
            return opened->empty() ? "none" : *opened;
        });
}

}  // namespace game
