// A press is a finger on the centre of the button: it reaches the button only when nothing
// drawn over it takes the tap, whatever the order the objects were made in. `call` still
// reaches the handler; `hit` names what a tap would reach and `rect` where it would land; `tap`
// touches a layout point. A driver observing an engine it did not make answers the same.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/driver/ScriptDriver.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/AdView.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/Widgets.h"

namespace platform {
namespace {

class Counter : public Component {
  public:
    LOTTO_COMPONENT(Counter)
    int count = 0;
    Object* panel = nullptr;
    void Reflect(Reflector& r) override {
        r.Field("count", count);
        r.Handler("Hit", [this] { ++count; });
        r.Handler("OpenPanel", [this] { panel->SetActive(true); });
    }
};

Object* Rect(Engine& e, const std::string& name, Object* parent, float x, float y, float w,
             float h) {
    Object* o = e.CreateObject(name, parent);
    auto* r = o->AddComponent<UiRect>();
    r->x = x;
    r->y = y;
    r->width = w;
    r->height = h;
    return o;
}

// The banner is made first and the game's canvas after it: its layer, not the order of
// making, puts it on top. The toast over "Free" lets the finger through.
void BuildScene(Engine& e) {
    Object* banner = Rect(e, "Banner", nullptr, 0, 1168, 720, 112);
    banner->GetComponent<UiRect>()->layer = static_cast<int>(UiLayer::Ad);
    banner->AddComponent<AdView>()->network = "second";
    Object* canvas = Rect(e, "Canvas", nullptr, 0, 0, 720, 1280);
    auto* counter = canvas->AddComponent<Counter>();
    for (auto [name, y] : {std::pair{"Under", 1180.0f}, std::pair{"Free", 500.0f}}) {
        Object* b = Rect(e, name, canvas, 0, y, 200, 100);
        b->AddComponent<Button>()->Wire(counter, "Hit");
    }
    Object* toast = Rect(e, "Toast", canvas, 0, 450, 720, 200);
    toast->GetComponent<UiRect>()->layer = static_cast<int>(UiLayer::Toast);
    toast->GetComponent<UiRect>()->background = Color{0, 0, 0, 1};
    toast->GetComponent<UiRect>()->takesTaps = false;
    Object* panel = Rect(e, "Panel", canvas, 300, 200, 300, 200);
    panel->GetComponent<UiRect>()->layer = static_cast<int>(UiLayer::Panel);
    panel->GetComponent<UiRect>()->background = Color{0, 0, 0, 1};
    panel->GetComponent<UiRect>()->modal = true;
    panel->SetActive(false);
    counter->panel = panel;
}

struct Played {
    int status;
    std::string out;
};

Played Play(const std::string& body) {
    std::ostringstream out;
    ScriptDriver driver(
        {},
        [](const HostOptions&, std::unique_ptr<SettingsStore> store) {
            EngineServices services;
            services.store = std::move(store);
            auto engine = std::make_unique<Engine>(std::move(services));
            engine->RegisterScene(0, "Tiny", BuildScene);
            return engine;
        },
        out);
    std::istringstream script("load-scene 0\n" + body);
    return {driver.Run(script, "tiny.script"), out.str()};
}

TEST(Press, ReachesOnlyWhatATapAtTheButtonsCentreReaches) {
    struct Case {
        std::string script;
        int status;
        std::string output;  // a part of what the driver prints
    };
    const Case cases[] = {
        {"press Under\n", 1, "the button \"Under\" is covered by Banner at 100 1230"},
        {"press Counter.Hit\n", 0, ""},  // "Free" is wired to the handler too
        {"call Counter.Hit\nexpect value Counter.count == 1\n", 0, ""},
        {"press Free\nexpect value Counter.count == 1\n", 0, ""},
        {"print hit Under\nprint hit Free\nprint hit Counter.Hit\n", 0,
         "hit Under = Banner\nhit Free = Free\nhit Counter.Hit = Free\n"},
        {"print rect Under\nprint rect Counter.Hit\nprint rect Banner\n", 0,
         "rect Under = 0 1180 200 100\nrect Counter.Hit = 0 500 200 100\n"
         "rect Banner = 0 1168 720 112\n"},
        {"print rect Nothing\n", 1, "Nothing"},
        {"tap 100 550\ntap 100 1230\ntap 700 10\nexpect value Counter.count == 1\n", 0, ""},
        {"tap 1e3 x\n", 1, "\"x\" is not a number"},
        // An open modal panel takes the taps outside it too.
        {"call Counter.OpenPanel\nprint hit Free\ntap 100 550\nexpect value Counter.count == 0\n",
         0, "hit Free = Panel\n"},
        {"call Counter.OpenPanel\npress Free\n", 1, "\"Free\" is covered by Panel at 100 550"},
    };
    for (const auto& c : cases) {
        Played run = Play(c.script);
        EXPECT_EQ(run.status, c.status) << c.script << run.out;
        EXPECT_NE(run.out.find(c.output), std::string::npos) << c.script << run.out;
    }
}

TEST(Press, AnObservingDriverAnswersAboutTheEngineAsItRuns) {
    EngineServices services;
    services.store = MakeMemoryStore();
    Engine engine(std::move(services));
    engine.RegisterScene(0, "Tiny", BuildScene);
    engine.LoadScene(0);
    engine.LoadPendingScene();
    std::ostringstream out;
    HostOptions options;
    options.storePath = ":memory:";
    ScriptDriver observer(options, nullptr, out);
    observer.Observe(engine);
    std::string error;
    EXPECT_EQ(observer.Answer("hit Free", error), "Free") << error;
    EXPECT_EQ(observer.Answer("rect Counter.Hit", error), "0 500 200 100") << error;
    // The engine moves on its own; the next answer sees it.
    engine.FindAny("Panel")->SetActive(true);
    EXPECT_EQ(observer.Answer("hit Free", error), "Panel") << error;
    EXPECT_EQ(observer.Answer("active Panel", error), "true") << error;
    for (const char* bad : {"hit", "hit Free Under", "nonsense Free", "text \"open"}) {
        EXPECT_EQ(observer.Answer(bad, error), std::nullopt) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace platform
