/*
 * Builds the engine for play in a window: the services are gathered first and moved into it, then
 * its settings and the game's scenes are put on the finished object. No scene is loaded here, so a
 * caller can still replace the URL opener before loading one.
 */
#include "app/WindowHost.h"

#include "game/scene/MainScene.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebAudio.h"
#else
#include "platform/desktop/SdlAudio.h"
#endif
#include "platform/device/UrlOpener.h"
#include "platform/driver/ScriptDriver.h"
#include "platform/store/SettingsStore.h"

namespace app {

std::unique_ptr<platform::Engine> MakeWindowEngine(const platform::HostOptions& options) {
    platform::EngineServices services;
    services.store = platform::OpenHostStore(options);
    services.clock =
        options.clock ? platform::MakeFixedClock(*options.clock) : platform::MakeSystemClock();
#ifdef __EMSCRIPTEN__
    services.audio = platform::MakeWebAudio();
#else
    services.audio = platform::MakeSdlAudio();
#endif
    services.language = options.language.empty() ? platform::SystemLanguageName()
                                                 : platform::LanguageNameFromCode(options.language);
    services.seed = options.seed;
    // `services` is moved from here, so every service has to be set above this line.
    auto engine = std::make_unique<platform::Engine>(std::move(services));
    engine->developerKeys = options.devKeys;
    engine->openUrl = platform::OpenUrlInSystemBrowser;
    game::RegisterGameScenes(*engine);
    return engine;
}

}  // namespace app
