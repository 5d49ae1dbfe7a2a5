// Every button of every scene, once the scene is built, is wired to live targets and to
// handlers they have, with arguments those take: a misspelt handler, a mode id that is no
// mode or a target that removed itself shows here, not at a player's first press. The main scene is
// built twice, as on a return home, when the components kept from the first load serve the new
// scene's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameHost.h"
#include "platform/core/Config.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace {

std::vector<std::string> EveryScene() {
    std::vector<std::string> scenes = {"Main"};
    for (const auto& section : platform::Config::Load("scene/navigation.cfg").Sections())
        if (section.rfind("Scene.", 0) == 0) scenes.push_back(section.substr(6));
    scenes.push_back("Main");
    return scenes;
}

TEST(SceneBindings, EveryButtonOfEverySceneReachesAHandlerOfALiveTarget) {
    platform::HostOptions options;
    options.language = "en";
    auto engine = app::MakeHeadlessEngine(options, platform::MakeMemoryStore());
    const auto scenes = EveryScene();
    ASSERT_GT(scenes.size(), 2u) << "scene/navigation.cfg lists no scene";
    for (const auto& scene : scenes) {
        engine->LoadScene(scene);
        engine->LoadPendingScene();
        engine->Frame(1.0 / 60);
        ASSERT_EQ(engine->sceneName(), scene);
        size_t bindings = 0;
        for (const auto* button : engine->FindComponents<platform::Button>())
            for (const auto& binding : button->onClick) {
                ++bindings;
                std::string where =
                    scene + ": " + button->gameObject().name() + " -> " + binding.handler;
                EXPECT_TRUE(binding.live()) << where << ": the target is gone";
                EXPECT_TRUE(binding.resolved()) << where << ": the target has no such handler";
                EXPECT_EQ(binding.ArgumentFault(), "") << where;
            }
        EXPECT_GT(bindings, 0u) << scene << " has no wired button";
    }
}

}  // namespace
