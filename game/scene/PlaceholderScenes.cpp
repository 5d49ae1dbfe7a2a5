#include "game/scene/PlaceholderScenes.h"

#include "game/scene/SceneKit.h"
#include "game/ui/Button_FinalToHome.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"

namespace game {

namespace {

struct Placeholder {
    std::string name;
    std::string title;
    std::string explanation;
};

void BuildPlaceholder(platform::Engine& engine, const Placeholder& scene) {
    auto layout = platform::Config::Load("ui/layout-navigation.cfg");
    SceneKit kit(engine, layout);
    platform::Object* canvas = kit.Panel("PlaceholderCanvas", nullptr);
    kit.Label("PlaceholderTitle", canvas, scene.title);
    kit.Label("PlaceholderText", canvas, scene.explanation);
    platform::Object* home = kit.ButtonObject("PlaceholderHomeButton", canvas, "HOME");
    SceneKit::Wire(home, home->AddComponent<Button_FinalToHome>(), "OnClickToHome");
}

}  // namespace

void RegisterPlaceholderScenes(platform::Engine& engine) {
    auto c = platform::Config::Load("scene/navigation.cfg");
    int index = 1;
    for (const std::string& section : c.Sections()) {
        if (section.rfind("Scene.", 0) != 0) continue;
        Placeholder scene{section.substr(6), c.Text(section + ".title", section.substr(6)),
                          c.Text(section + ".text", "This scene is not part of the game.")};
        if (engine.HasScene(scene.name)) {
            platform::Log::Warning("scene/navigation.cfg: scene \"" + scene.name +
                                   "\" is listed twice; the first one is kept");
            continue;
        }
        engine.RegisterScene(index++, scene.name,
                             [scene](platform::Engine& e) { BuildPlaceholder(e, scene); });
    }
}

}  // namespace game
