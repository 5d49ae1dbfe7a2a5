// The final check's slow motion, on a final check of its own with balls handed to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/draw/FinalCheck.h"
#include "game/draw/Spring.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace game {
namespace {

struct FinalCheckFixture : ::testing::Test {
    platform::Engine engine{platform::EngineServices{}};
    FinalCheck* check = engine.CreateObject("FinalCheck")->AddComponent<FinalCheck>();

    platform::Collider& Ball(int number) {
        platform::Object* o = engine.CreateObject("Ball" + std::to_string(number));
        o->SetTag("Ball");
        o->AddComponent<Spring>()->BallNumber = number;
        return *platform::Collider::AddSphere(*o, 0.35f);
    }
    void RunGameUntil(double time) {
        while (engine.time.time < time - 1e-9) engine.Frame(1.0 / 60);
    }
};

struct SlowMotionCase {
    const char* name;
    std::vector<double> registrations;                     // game times, in order
    std::vector<std::pair<double, float>> paceAfterwards;  // game time, time scale then
};

void PrintTo(const SlowMotionCase& c, std::ostream* os) {
    *os << c.name;
}

class SlowMotion : public FinalCheckFixture,
                   public ::testing::WithParamInterface<SlowMotionCase> {};

// Each registration slows the draw to 0.8 for 1.5 s of game time; registrations that
// overlap keep it slow until 1.5 s after the last and then return to the pace held before
// the first, not to the slow pace the later ones found.
TEST_P(SlowMotion, EndsAtThePaceHeldBeforeTheFirstOfOverlappingRegistrations) {
    const SlowMotionCase& c = GetParam();
    engine.Frame(1.0 / 60);
    engine.time.timeScale = 3;
    const double t0 = engine.time.time;
    std::vector<std::pair<double, int>> events;  // registrations (ball > 0) and samples (0)
    for (size_t k = 0; k < c.registrations.size(); ++k)
        events.emplace_back(c.registrations[k], static_cast<int>(k) + 1);
    for (auto& sample : c.paceAfterwards) events.emplace_back(sample.first, 0);
    std::stable_sort(events.begin(), events.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    size_t sample = 0;
    for (auto& [at, ball] : events) {
        RunGameUntil(t0 + at);
        if (ball > 0) {
            check->OnTriggerEnter(Ball(ball));
            EXPECT_FLOAT_EQ(engine.time.timeScale, 0.8f) << "registration at " << at;
        } else {
            EXPECT_FLOAT_EQ(engine.time.timeScale, c.paceAfterwards[sample++].second)
                << "at " << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Registrations, SlowMotion,
    ::testing::Values(
        SlowMotionCase{"One", {0}, {{1.4, 0.8f}, {1.6, 3}}},
        SlowMotionCase{"TwoOverlapping", {0, 1.0}, {{1.6, 0.8f}, {2.4, 0.8f}, {2.6, 3}}},
        SlowMotionCase{"ThreeInARow", {0, 1.0, 2.0}, {{1.6, 0.8f}, {3.4, 0.8f}, {3.6, 3}, {6, 3}}},
        SlowMotionCase{"TwoApart", {0, 2.0}, {{1.6, 3}, {2.1, 0.8f}, {3.6, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
