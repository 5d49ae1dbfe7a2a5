// Trigger and contact events of the physics layer.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace platform {
namespace {

struct EventLog : Component {
    LOTTO_COMPONENT(EventLog)
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

struct TriggerFixture : ::testing::Test {
    Engine engine{EngineServices{}};
    Object* ball = nullptr;
    EventLog* log = nullptr;
    void SetUp() override {
        engine.physics().gravity = {0, 0, 0};
        ball = engine.CreateObject("ball");
        ball->SetPosition({-3, 0, 0});
        ball->AddComponent<Rigidbody>()->useGravity = false;
        Collider::AddSphere(*ball, 0.35f);
    }
    void AddTrigger(bool box) {
        Object* t = engine.CreateObject("trigger");
        (box ? Collider::AddBox(*t, {0.5f, 0.35f, 0.5f}) : Collider::AddSphere(*t, 0.5f))
            ->isTrigger = true;
        log = t->AddComponent<EventLog>();
    }
    // Moves the ball through the trigger in small teleports, one physics step each.
    void SweepThrough() {
        for (int i = 0; i <= 60; ++i) {
            ball->SetPosition({-3.0f + 0.1f * static_cast<float>(i), 0.02f, 0.01f});
            engine.Frame(0.02);
        }
    }
};

// A sphere passing through a box or sphere trigger enters once and leaves once, even
// while its centre lies deep inside the volume.
TEST_F(TriggerFixture, PassingThroughEntersAndExitsOnce) {
    for (bool box : {true, false}) {
        SetUp();
        AddTrigger(box);
        SweepThrough();
        EXPECT_EQ(log->enters, 1) << (box ? "box" : "sphere");
        EXPECT_EQ(log->exits, 1) << (box ? "box" : "sphere");
        EXPECT_GT(log->stays, 5) << (box ? "box" : "sphere");
    }
}

// A ball is inside a trigger once the shapes meet, not when their bounds do: beside a
// face, at a box's edge and on a sphere's diagonal, 0.02 either side of touching.
TEST(TriggerReach, BeginsWhereTheShapesMeet) {
    struct Case {
        bool box;
        Vec3 at;
        bool inside;
    } cases[] = {
        {true, {0.83f, 0, 0}, true},        {true, {0.87f, 0, 0}, false},
        {true, {0, 0.68f, 0}, true},        {true, {0, 0.72f, 0}, false},
        {true, {0.74f, 0.59f, 0}, true},    {true, {0.76f, 0.61f, 0}, false},
        {false, {0.83f, 0, 0}, true},       {false, {0.87f, 0, 0}, false},
        {false, {0.587f, 0.587f, 0}, true}, {false, {0.615f, 0.615f, 0}, false},
    };
    for (const Case& c : cases) {
        Engine engine{EngineServices{}};
        engine.physics().gravity = {0, 0, 0};
        Object* t = engine.CreateObject("trigger");
        (c.box ? Collider::AddBox(*t, {0.5f, 0.35f, 0.5f}) : Collider::AddSphere(*t, 0.5f))
            ->isTrigger = true;
        auto* log = t->AddComponent<EventLog>();
        Object* ball = engine.CreateObject("ball");
        ball->SetPosition(c.at);
        ball->AddComponent<Rigidbody>()->useGravity = false;
        Collider::AddSphere(*ball, 0.35f);
        engine.Frame(0.02);
        engine.Frame(0.02);
        EXPECT_EQ(log->enters, c.inside ? 1 : 0)
            << (c.box ? "box" : "sphere") << " at " << c.at.x << ", " << c.at.y;
    }
}

TEST_F(TriggerFixture, TeleportedInsideCountsAsEnter) {
    AddTrigger(true);
    engine.Frame(0.02);
    ball->SetPosition({0, 0, 0});
    engine.Frame(0.02);
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 0);
}

// A ball that falls asleep inside a trigger is still inside it: no exit, and no second
// enter when something wakes it.
TEST_F(TriggerFixture, BallAsleepInsideStaysInside) {
    AddTrigger(true);
    ball->GetComponent<Rigidbody>()->useGravity = true;
    engine.physics().gravity = {0, -9.81f, 0};
    ball->SetPosition({0, 0, 0});
    Object* floor = engine.CreateObject("floor");
    floor->SetPosition({0, -0.45f, 0});
    Collider::AddBox(*floor, {2, 0.1f, 2});
    for (int i = 0; i < 100; ++i) engine.Frame(0.02);
    ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0.1f, 0});
    for (int i = 0; i < 5; ++i) engine.Frame(0.02);
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 0);
}

// A ball hidden, or its collider turned off, leaves the trigger; shown or turned on again,
// it enters once more.
struct ComingBack : TriggerFixture, ::testing::WithParamInterface<bool> {
    void Show(bool on) {
        if (GetParam())
            ball->SetActive(on);
        else
            ball->GetComponent<Collider>()->SetEnabled(on);
        engine.Frame(0.02);
    }
};

TEST_P(ComingBack, LeavesTheTriggerAndEntersAgain) {
    AddTrigger(true);
    ball->SetPosition({0, 0, 0});
    engine.Frame(0.02);
    Show(false);
    EXPECT_EQ(log->exits, 1);
    Show(true);
    engine.Frame(0.02);  // the broad phase finds a new body's pairs a step after it joins
    EXPECT_EQ(log->enters, 2);
}

INSTANTIATE_TEST_SUITE_P(HiddenOrTurnedOff, ComingBack, ::testing::Bool());

// Scene after scene of colliders, as a long session's returns home: the registry by order
// keeps the live ones, not one slot per collider ever made, and events still find their
// colliders.
TEST(ColliderRegistry, StaysTheSizeOfTheLiveCollidersAcrossSceneLoads) {
    Engine engine{EngineServices{}};
    EventLog* log = nullptr;
    engine.RegisterScene(0, "Scene", [&](Engine& e) {
        for (int i = 0; i < 100; ++i) Collider::AddSphere(*e.CreateObject("wall"), 0.1f);
        Object* ball = e.CreateObject("ball");
        ball->AddComponent<Rigidbody>()->useGravity = false;
        Collider::AddSphere(*ball, 0.35f);
        Object* trigger = e.CreateObject("trigger");
        trigger->SetPosition({0, 5, 0});
        Collider::AddBox(*trigger, {0.5f, 0.5f, 0.5f})->isTrigger = true;
        log = trigger->AddComponent<EventLog>();
    });
    for (int load = 0; load < 50; ++load) {
        engine.LoadScene(0);
        engine.Frame(0.02);
        engine.Find("ball")->SetPosition({0, 5, 0});
        engine.Frame(0.02);
        ASSERT_EQ(log->enters, 1) << "load " << load;
    }
    EXPECT_LE(engine.physics().OrderSlots(), 2 * engine.physics().BodyCount());
}

}  // namespace
}  // namespace platform
