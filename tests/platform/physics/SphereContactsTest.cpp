// Balls against the drum's hollow sphere and against boxes: where they come to rest,
// that they stay on the right side of the wall, and that a moved wall wakes them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace platform {
namespace {

constexpr float kBall = 0.35f;

Object* MakeBall(Engine& engine, Vec3 at) {
    Object* ball = engine.CreateObject("ball");
    ball->SetPosition(at);
    ball->AddComponent<Rigidbody>()->mass = 0.05f;
    Collider::AddSphere(*ball, kBall);
    return ball;
}

Object* MakeBox(Engine& engine, Vec3 at, Vec3 half) {
    Object* box = engine.CreateObject("box");
    box->SetPosition(at);
    Collider::AddBox(*box, half);
    return box;
}

void RunFor(Engine& engine, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) engine.Frame(0.02);
}

struct ContactLog : Component {
    LOTTO_COMPONENT(ContactLog)
    int hits = 0;
    void OnCollisionEnter(Collider&) override { ++hits; }
};

struct SphereContacts : ::testing::Test {
    Engine engine{EngineServices{}};
    Object* Ball(Vec3 at) { return MakeBall(engine, at); }
    Object* Box(Vec3 at, Vec3 half) { return MakeBox(engine, at, half); }
    void Run(double seconds) { RunFor(engine, seconds); }
};

// The drum's wall, smooth and made of 16 x 32 flat faces (whose planes lie between
// 4 cos(pi/16) and 4 from the centre).
struct Wall {
    const char* name;
    int rings, segments;
    float nearest;  // the least distance of the wall from the centre
};
constexpr Wall kWalls[] = {{"smooth", 0, 0, 4}, {"faceted", 16, 32, 4 * 0.98078528f}};

Object* MakeDrum(Engine& engine, const Wall& wall, Vec3 at) {
    Object* drum = engine.CreateObject("drum");
    drum->SetPosition(at);
    Collider::AddHollowSphere(*drum, 4, wall.rings, wall.segments);
    return drum;
}

TEST(HollowSphere, BallRestsOnTheInsideOfTheWall) {
    for (const Wall& w : kWalls) {
        Engine engine{EngineServices{}};
        auto* log = MakeDrum(engine, w, {0, 5, 0})->AddComponent<ContactLog>();
        Object* ball = MakeBall(engine, {1, 6, 0.5f});
        RunFor(engine, 6);
        EXPECT_GE(log->hits, 1) << w.name;
        // It settles near the lowest point (it may fall asleep while rocking gently),
        // resting on the wall.
        Vec3 rest = ball->position();
        EXPECT_LT(std::hypot(rest.x, rest.z), 0.4f) << w.name;
        const float fromCentre = (rest - Vec3{0, 5, 0}).Length();
        EXPECT_GE(fromCentre, w.nearest - kBall - 0.02f) << w.name;
        EXPECT_LE(fromCentre, 4 - kBall + 0.02f) << w.name;
    }
}

TEST(HollowSphere, FastBallStaysInside) {
    for (const Wall& w : kWalls) {
        Engine engine{EngineServices{}};
        MakeDrum(engine, w, {0, 5, 0});
        Object* ball = MakeBall(engine, {0, 5, 0});
        ball->GetComponent<Rigidbody>()->SetVelocity({25, 10, 5});
        float furthest = 0;
        for (int i = 0; i < 200; ++i) {
            engine.Frame(0.02);
            furthest = std::max(furthest, (ball->position() - Vec3{0, 5, 0}).Length());
        }
        EXPECT_LT(furthest, 4 - kBall + 0.2f) << w.name;
    }
}

// The catch takes a ball out of the drum by moving it onto the turning part, outside the
// drum's bounds. Bullet's broad phase drops a pair whose bounds have parted only some steps
// later when it holds many pairs it does not look at again (those of balls asleep in the
// pool); the wall must not read a ball wholly outside as pressed metres deep into it. It
// threw such a ball back through the housing into the drum, where the closed catch zone
// left it: a draw that never ended.
TEST(HollowSphere, BallTakenOutOfTheDrumStaysWhereItIsPut) {
    for (const Wall& w : kWalls) {
        Engine engine{EngineServices{}};
        engine.physics().gravity = {0, 0, 0};
        MakeDrum(engine, w, {0, 5, 0});
        // The pool: parked balls touching one another, soon asleep.
        for (int i = 0; i < 90; ++i)
            MakeBall(engine, {20 + static_cast<float>(i % 9) * 0.72f,
                              1 + static_cast<float>(i / 45) * 0.72f,
                              static_cast<float>((i / 9) % 5) * 0.72f});
        // A drum of balls on the move.
        for (int i = 0; i < 45; ++i) {
            Object* ball = MakeBall(engine, {static_cast<float>(i % 5) * 0.8f - 1.6f,
                                             3 + static_cast<float>(i / 15) * 0.8f,
                                             static_cast<float>((i / 5) % 3) * 0.8f - 0.8f});
            ball->GetComponent<Rigidbody>()->SetVelocity(
                {static_cast<float>(i % 7) - 3, static_cast<float>(i % 5) - 2, 1});
        }
        RunFor(engine, 1.5);
        int moved = 0;
        for (int catchNo = 0; catchNo < 20; ++catchNo) {
            Object* ball = MakeBall(engine, {0.1f, 6.4f, -0.2f});
            RunFor(engine, 0.04);
            const Vec3 put{6.62f + static_cast<float>(catchNo), 7.8f, 0};
            ball->SetPosition(put);
            ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
            RunFor(engine, 0.1);
            if ((ball->position() - put).Length() > 0.01f) ++moved;
        }
        EXPECT_EQ(moved, 0) << w.name << ": balls pulled back towards the drum";
    }
}

// A ball pushed gently against the middle of a face stops at the face's plane, which lies
// inside the sphere through the faces' corners.
TEST(HollowSphere, BallStopsAtTheFaceNotTheSphere) {
    const float theta = 7.5f * std::numbers::pi_v<float> / 16, phi = std::numbers::pi_v<float> / 32;
    const Vec3 out{std::sin(theta) * std::cos(phi), std::cos(theta),
                   std::sin(theta) * std::sin(phi)};
    for (const Wall& w : kWalls) {
        Engine engine{EngineServices{}};
        engine.physics().gravity = {0, 0, 0};
        MakeDrum(engine, w, {0, 0, 0});
        Object* ball = MakeBall(engine, out * 3.0f);
        ball->GetComponent<Rigidbody>()->SetVelocity(out * 1.0f);
        RunFor(engine, 2);
        // The face spans pi/16 each way: its plane lies 4 cos^2(pi/32) from the centre.
        const float half = std::cos(std::numbers::pi_v<float> / 32);
        const float expected = w.rings ? 4 * half * half - kBall : 4 - kBall;
        EXPECT_NEAR(ball->position().Length(), expected, 0.01f) << w.name;
    }
}

// Bullet may hand the pair over in either order; both must give the same rest.
TEST_F(SphereContacts, BallRestsOnTopOfABoxWhicheverComesFirst) {
    for (bool boxFirst : {true, false}) {
        Engine world{EngineServices{}};
        if (boxFirst) MakeBox(world, {0, 0, 0}, {1, 0.2f, 1});
        Object* ball = MakeBall(world, {0.3f, 1, 0});
        if (!boxFirst) MakeBox(world, {0, 0, 0}, {1, 0.2f, 1});
        RunFor(world, 3);
        EXPECT_NEAR(ball->position().y, 0.2f + kBall, 0.02f) << boxFirst;
        EXPECT_NEAR(ball->position().x, 0.3f, 0.02f) << boxFirst;
    }
}

TEST_F(SphereContacts, BallInsideABoxLeavesThroughTheNearestFace) {
    Box({0, 0, 0}, {1, 0.5f, 1});
    // Centre 0.1 below the top face, far from the sides.
    Object* ball = Ball({0.2f, 0.4f, 0});
    Run(2);
    EXPECT_NEAR(ball->position().y, 0.5f + kBall, 0.05f);
}

// A ball at rest given the zero force every frame (as a registered ball is) stays asleep;
// a real force wakes it.
TEST_F(SphereContacts, ZeroForcesLeaveABallAsleepAndARealOneWakesIt) {
    Box({0, 0, 0}, {1, 0.1f, 1});
    Object* ball = Ball({0, 0.5f, 0});
    Run(3);
    auto* body = ball->GetComponent<Rigidbody>();
    ASSERT_TRUE(body->IsSleeping());
    for (int frame = 0; frame < 60; ++frame) {
        body->AddForce({0, 0, 0});
        engine.Frame(0.02);
    }
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce({0, 5, 0});
    engine.Frame(0.02);
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(SphereContacts, MovingAWallWakesTheBallAsleepOnIt) {
    Object* shelf = Box({0, 0, 0}, {1, 0.1f, 1});
    Object* ball = Ball({0, 0.5f, 0});
    Run(3);
    auto* body = ball->GetComponent<Rigidbody>();
    ASSERT_TRUE(body->IsSleeping());
    shelf->SetPosition({0, -1, 0});
    Run(0.1);
    EXPECT_FALSE(body->IsSleeping());
    Run(1);
    EXPECT_NEAR(ball->position().y, -1 + 0.1f + kBall, 0.05f);
}

}  // namespace
}  // namespace platform
