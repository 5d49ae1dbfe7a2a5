// Poses between game code and the bodies: a turn reads back as it was written, whatever
// the turn, and a move alone leaves the body's turn as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace platform {
namespace {

float Alignment(const Quat& a, const Quat& b) {
    return std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
}

struct PoseSync : ::testing::Test {
    Engine engine{EngineServices{}};
    Object* ball = nullptr;
    void SetUp() override {
        ball = engine.CreateObject("ball");
        auto* body = ball->AddComponent<Rigidbody>();
        body->useGravity = false;
        Collider::AddSphere(*ball, 0.35f);
    }
    void Step() { engine.Frame(0.02); }
};

// Turns of 150 degrees about an axis near x, y and z, and a small turn, take every way
// of reading a rotation matrix back.
TEST_F(PoseSync, TurnReadsBackAsWritten) {
    const Quat turns[] = {Quat::AxisAngle({1, 0.2f, 0.3f}, 150),
                          Quat::AxisAngle({0.2f, 1, 0.3f}, 150),
                          Quat::AxisAngle({0.3f, 0.2f, 1}, 150), Quat::AxisAngle({1, 2, 3}, 40)};
    for (const Quat& turn : turns) {
        ball->SetRotation(turn);
        Step();
        EXPECT_GT(Alignment(ball->rotation(), turn), 1 - 1e-5f)
            << turn.w << " " << turn.x << " " << turn.y << " " << turn.z;
    }
}

TEST_F(PoseSync, MoveKeepsTheTurn) {
    const Quat turn = Quat::AxisAngle({0, 1, 1}, 75);
    ball->SetRotation(turn);
    Step();
    ball->SetPosition({1, 2, 3});
    Step();
    const Vec3 at = ball->position();
    EXPECT_NEAR(at.x, 1, 1e-5f);
    EXPECT_NEAR(at.y, 2, 1e-5f);
    EXPECT_NEAR(at.z, 3, 1e-5f);
    EXPECT_GT(Alignment(ball->rotation(), turn), 1 - 1e-5f);
}

}  // namespace
}  // namespace platform
