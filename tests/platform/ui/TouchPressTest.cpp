// A touch clicks the button it lands on when it goes down and keeps it pressed (drawn sunk)
// until it lifts; a button the click took away is not touched again on the lift.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/TouchPress.h"
#include "platform/ui/Widgets.h"

namespace platform {
namespace {

struct Counter : Component {
    LOTTO_COMPONENT(Counter)
    int hits = 0;
    Object* removes = nullptr;  // destroyed by the click, as a scene load takes its buttons
    void Reflect(Reflector& r) override {
        r.Handler("Hit", [this] {
            ++hits;
            if (removes) engine().Destroy(removes);
        });
    }
};

class TouchPressTest : public ::testing::Test {
  protected:
    TouchPressTest() {
        Object* o = engine.CreateObject("button");
        auto* rect = o->AddComponent<UiRect>();
        rect->x = 100, rect->y = 100, rect->width = 200, rect->height = 100;
        o->AddComponent<Image>();
        button = o->AddComponent<Button>();
        counter = engine.CreateObject("target")->AddComponent<Counter>();
        button->Wire(counter, "Hit");
    }
    Engine engine{EngineServices{}};
    Button* button = nullptr;
    Counter* counter = nullptr;
    TouchPress touch;
};

TEST_F(TouchPressTest, HeldFromDownToUpAndClickedOnceOnDown) {
    touch.Down(engine, 200, 150);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_TRUE(button->pressed);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(button->pressed) << "held for as long as the touch";
    touch.Up();
    EXPECT_FALSE(button->pressed);
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(TouchPressTest, ATouchBesideEveryButtonPressesNone) {
    touch.Down(engine, 50, 50);
    EXPECT_FALSE(button->pressed);
    EXPECT_EQ(counter->hits, 0);
    touch.Up();
}

TEST_F(TouchPressTest, AButtonTheClickRemovedIsLeftAloneOnTheLift) {
    counter->removes = &button->gameObject();
    touch.Down(engine, 200, 150);
    engine.Frame(1.0 / 60);  // the destroy takes effect
    touch.Up();              // would write into the freed button
    EXPECT_EQ(counter->hits, 1);
}

}  // namespace
}  // namespace platform
