/*
 * Gathers the game's script extensions in one call, for a driver that has not run yet. The ad
 * commands come in through RegisterNavigationDriver, so they are not registered here a second
 * time.
 */
#include "app/driver/GameDriver.h"

#include <optional>
#include <string>

#include "app/driver/NavigationDriver.h"
#include "app/driver/NumbersDriverCommands.h"
#include "game/audio/AudioManager.h"
#include "platform/driver/ScriptDriver.h"

namespace app {

void RegisterGameQueries(platform::ScriptDriver& driver) {
    RegisterNumbersDriverCommands(driver);
    RegisterNavigationDriver(driver);
    driver.AddQuery(
        "muted", 0,
        [](const platform::ScriptDriver::Args&, std::string& e) -> std::optional<std::string> {
            // Looked up at each query, since the manager may not exist yet at registration.
            auto* audio = game::AudioManager::instance.get();
            if (!audio) {
                e = "no AudioManager in the scene";
                return std::nullopt;
            }
            return audio->muted() ? "true" : "false";
        });
}

}  // namespace app
