// A click reaches a button's handlers only while the button is shown, enabled and
// interactable; a handler the target does not have, or an argument it refuses, is found when
// the button is wired.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace platform {
namespace {

// Wires a button to a component's handlers by name, clicks it, and checks which handlers ran. The
// target here publishes its handlers through Reflect, and they only record what reached them, so
// each test wires first, clicks next and reads the recorded state last. One suite changes the
// button's state between wiring and clicking; the other tests vary the handler name or its
// argument and look for the error in the log.
struct Counter : Component {
    LOTTO_COMPONENT(Counter)
    int hits = 0;
    std::string named;
    void Reflect(Reflector& r) override {
        r.Handler("Hit", [this] { ++hits; });
        // Both 1 and 9 are meant to be in range, and as the least value is 1, an Add that runs
        // leaves hits above zero, which the argument test uses to tell that it ran.
        r.Handler("Add", WholeNumbers{1, 9}, [this](int n) { hits += n; });
        r.Handler("Name", [this](const std::string& n) { named = n; });
    }
};

struct ClickCase {
    const char* name;
    std::function<void(Button&)> change;
    bool reaches;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClick, ReachesTheHandlersOnlyWhileShownEnabledAndInteractable) {
    Engine engine{EngineServices{}};
    // The button hangs under a parent so that ParentHidden can hide the parent and leave the
    // button's own active flag alone.
    Object* panel = engine.CreateObject("panel");
    auto* button = engine.CreateObject("button", panel)->AddComponent<Button>();
    auto* counter = engine.CreateObject("target")->AddComponent<Counter>();
    button->Wire(counter, "Hit");
    GetParam().change(*button);
    EXPECT_EQ(button->Clickable(), GetParam().reaches);
    EXPECT_EQ(button->Click(), GetParam().reaches);
    EXPECT_EQ(counter->hits, GetParam().reaches ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonClick,
    ::testing::Values(
        ClickCase{"Ready", [](Button&) {}, true},
        ClickCase{"NotInteractable", [](Button& b) { b.interactable = false; }, false},
        ClickCase{"Disabled", [](Button& b) { b.enabled = false; }, false},
        ClickCase{"Hidden", [](Button& b) { b.gameObject().SetActive(false); }, false},
        ClickCase{"ParentHidden", [](Button& b) { b.gameObject().parent()->SetActive(false); },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// Matches a substring in all the lines the log holds, so a caller that needs a message from its
// own step clears the log first.
bool Logged(const std::string& text) {
    for (const auto& line : Log::Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(ButtonWire, AHandlerTheTargetLacksIsAnErrorWhenWiredAndTheOthersStillRun) {
    Engine engine{EngineServices{}};
    auto* button = engine.CreateObject("misnamed")->AddComponent<Button>();
    auto* counter = engine.CreateObject("target")->AddComponent<Counter>();
    button->Wire(counter, "Hti");
    button->Wire(counter, "Hit");
    EXPECT_TRUE(Logged("button misnamed: Counter has no handler Hti; wire it to one"));
    // Stops the test here if a binding is missing, since the next lines index both; the misnamed
    // one keeps its slot.
    ASSERT_EQ(button->onClick.size(), 2u);
    EXPECT_FALSE(button->onClick[0].resolved());
    EXPECT_TRUE(button->onClick[1].resolved());
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(counter->hits, 1);
}

TEST(ButtonWire, AnArgumentTheHandlerRefusesIsAnErrorWhenWiredAndIsNeverPassed) {
    const struct {
        const char* handler;
        // No argument and an empty one differ: Name takes "" but refuses nullopt.
        std::optional<std::string> argument;
        const char* logged;  // nullptr: the argument fits
    } cases[] = {
        {"Add", "3", nullptr},
        {"Add", "9", nullptr},
        {"Add", "0", "Counter.Add: \"0\" is not a whole number from 1 to 9"},
        {"Add", "10", "Counter.Add: \"10\" is not a whole number from 1 to 9"},
        {"Add", "3.0", "Counter.Add: \"3.0\" is not a whole number from 1 to 9"},
        {"Add", " 3", "Counter.Add: \" 3\" is not a whole number from 1 to 9"},
        {"Add", "", "Counter.Add: \"\" is not a whole number from 1 to 9"},
        {"Add", std::nullopt, "Counter.Add needs an argument in brackets"},
        {"Hit", "1", "Counter.Hit takes no argument"},
        {"Name", "", nullptr},
        {"Name", std::nullopt, "Counter.Name needs an argument in brackets"},
    };
    for (const auto& c : cases) {
        Log::Clear();
        Engine engine{EngineServices{}};
        auto* button = engine.CreateObject("button")->AddComponent<Button>();
        auto* counter = engine.CreateObject("target")->AddComponent<Counter>();
        // A marker, because the Name case with "" sets the same empty string a new counter starts
        // with, and the call would go unseen.
        counter->named = "untouched";
        button->Wire(counter, c.handler, c.argument);
        const std::string where = std::string(c.handler) + "(" + c.argument.value_or("none") + ")";
        ASSERT_TRUE(button->onClick.at(0).resolved()) << where;
        EXPECT_EQ(button->onClick[0].ArgumentFault().empty(), c.logged == nullptr) << where;
        if (c.logged) {
            EXPECT_TRUE(Logged(std::string("button button: ") + c.logged)) << where;
        }
        // Click reports that the button could be clicked, not that a handler ran, so it is true
        // for refused arguments too.
        EXPECT_TRUE(button->Click()) << where;
        const bool ran = counter->hits != 0 || counter->named != "untouched";
        EXPECT_EQ(ran, c.logged == nullptr) << where;
    }
}

}  // namespace
}  // namespace platform
