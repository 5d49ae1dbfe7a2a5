/*
 * Registers one scene for each "Scene.<name>" section of scene/navigation.cfg. Registration stores
 * only the section name; the builder loads the two config files again when the scene is built,
 * then lays out a canvas with a title, a text and a home button wired to OnClickToHome.
 */
#include "game/scene/PlaceholderScenes.h"

#include "game/scene/SceneKit.h"
#include "game/ui/Button_FinalToHome.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"

namespace game {

namespace {

// The scene's texts in the device language, as it is when the scene is loaded.
void BuildPlaceholder(platform::Engine& engine, const std::string& section) {
    // The kit keeps a reference to this config, so it must outlive the kit.
    auto layout = platform::Config::Load("ui/layout-navigation.cfg");
    auto c = platform::Config::Load("scene/navigation.cfg");
    SceneKit kit(engine, layout);
    auto text = [&](const std::string& key, const std::string& fallback) {
        std::string t = kit.Caption(c, key);
        return t.empty() ? fallback : t;
    };
    platform::Object* canvas = kit.Panel("PlaceholderCanvas", nullptr);
    // Cutting six characters drops the "Scene." prefix: section "Scene.QRscanner" without a title
    // shows "QRscanner".
    kit.Label("PlaceholderTitle", canvas, text(section + ".title", section.substr(6)));
    kit.Label("PlaceholderText", canvas,
              text(section + ".text", "This scene is not part of the game."));
    platform::Object* home =
        kit.ButtonObject("PlaceholderHomeButton", canvas, text("Captions.home", "HOME"));
    SceneKit::Wire(home, home->AddComponent<Button_FinalToHome>(), "OnClickToHome");
}

}  // namespace

void RegisterPlaceholderScenes(platform::Engine& engine) {
    auto c = platform::Config::Load("scene/navigation.cfg");
    // Numbers start at 1 and advance only on registration, so skipped sections leave no gaps.
    int index = 1;
    for (const std::string& section : c.Sections()) {
        if (section.rfind("Scene.", 0) != 0) continue;
        std::string name = section.substr(6);
        if (engine.HasScene(name)) {
            platform::Log::Warning("scene/navigation.cfg: scene \"" + name +
                                   "\" is listed twice; the first one is kept");
            continue;
        }
        // The section is captured by value because the lambda runs long after this loop has ended.
        engine.RegisterScene(index++, name,
                             [section](platform::Engine& e) { BuildPlaceholder(e, section); });
    }
}

}  // namespace game
