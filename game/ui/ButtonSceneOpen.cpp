/*
 * Loads a named scene by one of two paths picked by miniGame: the ordinary one asks for the ad
 * first, the other asks PlayerState and may refuse with a message.
 */
#include "game/ui/ButtonSceneOpen.h"

#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/data/PlayerState.h"
#include "platform/core/Engine.h"

namespace game {

void ButtonSceneOpen::SceneOpen(const std::string& name) {
    if (!miniGame) {
        // A missing ads manager only skips the ad; the scene loads either way.
        if (auto* ads = AdsManager::instance.get()) ads->AdsManagerShowScreenVideo();
        engine().LoadScene(name);
        return;
    }
    // The allowance is the daily reward's to refill; entering does not spend it.
    if (!PlayerState::Of(engine()).MiniGameAllowed()) {
        if (auto* admob = AdmobManager::instance.get())
            admob->ShowDebugMessage("Wait for a Day~^^");
        return;
    }
    engine().LoadScene(name);
}

void ButtonSceneOpen::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, miniGame);
    // Returns the complaint about a name, empty when the scene exists.
    auto aScene = [this](const std::string& name) -> std::string {
        if (engine().HasScene(name)) return "";
        return "no scene named \"" + name + "\" is in the build";
    };
    r.Handler("SceneOpen", aScene, [this](const std::string& name) { SceneOpen(name); });
}

}  // namespace game
