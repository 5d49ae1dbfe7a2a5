#include "game/draw/ModeSelect.h"
#include "game/draw/ScreenStates.h"
#include "game/draw/StartButton.h"
#include "game/numbers/RecommendNumbers.h"
#include "game/scene/MainScene.h"
#include "game/scene/SceneKit.h"
#include "platform/core/Config.h"
#include "platform/ui/Widgets.h"

namespace game {

using platform::Object;

namespace {

// A shade over each button of the common bar: while the bar takes no tap it lies over the
// buttons, dims them and takes the finger, whatever a button's own state (the reward
// button keeps its cool-down).
std::vector<Object*> ShadeCommonBar(SceneKit& kit, MainSceneRefs& refs, platform::Color colour) {
    std::vector<Object*> shades;
    if (!refs.commonUI) return shades;
    std::vector<Object*> buttons;
    for (auto* child : refs.commonUI->children())
        if (child->GetComponent<platform::Button>()) buttons.push_back(child);
    for (auto* button : buttons) {
        Object* shade = kit.Panel(button->name() + "Shade", button, false);
        auto* rect = shade->GetComponent<platform::UiRect>();
        rect->background = colour;
        rect->order = 100;  // over the button's own children (its caption, its cool-down)
        shades.push_back(shade);
    }
    return shades;
}

void CollectByName(Object* root, const std::string& suffix,
                   std::vector<platform::SceneRef<Object>>& found) {
    if (!root) return;
    for (auto* child : root->children()) {
        const std::string& n = child->name();
        if (n.size() >= suffix.size() &&
            n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(child);
        CollectByName(child, suffix, found);
    }
}

}  // namespace

// The main scene's state machine, wired to the objects whose look follows its state: made
// last, once every screen it governs exists.
void BuildScreenStates(platform::Engine& engine, MainSceneRefs& refs) {
    auto layout = platform::Config::Load("ui/layout.cfg");
    auto captions = platform::Config::Load("scene/captions.cfg");
    SceneKit kit(engine, layout);
    Object* holder =
        refs.startButton ? &refs.startButton->gameObject() : engine.CreateObject("ScreenStates");
    auto* states = holder->AddComponent<ScreenStates>();
    states->startButton = engine.FindAny("StartButton");
    states->drawBar = refs.ingUI;
    if (refs.modeSelect) {
        for (platform::Object* panel : refs.modeSelect->modePanels)
            CollectByName(panel, "Back", states->modeBacks);
        if (Object* pannel = refs.modeSelect->recommendPannel)
            for (auto* child : pannel->children())
                if (child->GetComponent<platform::Button>())
                    states->mainScreenOpeners.push_back(child);
        states->SetFillMode(refs.modeSelect->mode);
    }
    auto shades = ShadeCommonBar(
        kit, refs, layout.Colour("CommonShade.background", {0.05f, 0.04f, 0.12f, 0.6f}));
    states->commonShades.assign(shades.begin(), shades.end());
    if (RecommendNumbers* shop = refs.recommend) {
        shop->tooFewPointsKor = captions.Text("RecommendNumbers.tooFewPointsKor");
        shop->tooFewPointsEng = captions.Text("RecommendNumbers.tooFewPointsEng");
    }
    if (StartButton* start = refs.startButton) {
        start->tooFewBallsKor = captions.Text("StartButton.tooFewBallsKor");
        start->tooFewBallsEng = captions.Text("StartButton.tooFewBallsEng");
    }
}

}  // namespace game
