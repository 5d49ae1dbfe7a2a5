// The rest track of the real scene keeps every ball that comes out of the outlet: one
// thrown out by a quarter turn lands behind the line of balls resting there instead of
// riding over it, and one that lands on another rolls off it on to the track, not over a
// wall (a ball below the machine restarts the draw, result screen or not).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/DrawSession.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace {

using platform::Object;
using platform::Vec3;

Object* Ball(platform::Engine& engine, const std::string& name, Vec3 at) {
    Object* ball = engine.CreateObject(name);
    ball->SetPosition(at);
    ball->AddComponent<platform::Rigidbody>()->mass = 0.05f;
    platform::Collider::AddSphere(*ball, 0.35f);
    return ball;
}

void RunGame(platform::Engine& engine, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame(1.0 / 60);
}

// The real scene, and where a ball lies on the rest track's floor.
class TrackScene {
  public:
    TrackScene() : session_("sel6in45", 1), engine(session_.engine()) {
        engine.LoadScene(0);
        engine.LoadPendingScene();
        floor_ = engine.Find("TrackFloor");
        slope_ = std::tan(floor_->eulerAngles().z * 3.14159265f / 180.0f);
    }
    // A ball's height lying on the floor at x: the track's line runs through the floor's
    // middle at its slope.
    float OnFloor(float x) const {
        return floor_->position().y + slope_ * (x - floor_->position().x) + 0.45f;
    }

  private:
    app::DrawSession session_;

  public:
    platform::Engine& engine;

  private:
    const Object* floor_ = nullptr;
    float slope_ = 0;
};

// Where a thrown ball left the outlet, and how fast, in draws where one rode over the line,
// and where the last ball of the line was then, still rolling to the others.
struct Throw {
    Vec3 from, velocity;
    float lastX;
};

class ThrownBall : public ::testing::TestWithParam<Throw> {};

TEST_P(ThrownBall, LandsBehindAFullLine) {
    TrackScene scene;
    platform::Engine& engine = scene.engine;
    const float stopX = engine.Find("TrackStop")->position().x;
    std::vector<Object*> line;
    for (int k = 0; k < 6; ++k) {
        const float x = stopX - 0.5f - 0.75f * static_cast<float>(k);
        line.push_back(Ball(engine, "rest" + std::to_string(k), {x, scene.OnFloor(x) + 0.1f, 0}));
    }
    RunGame(engine, 4);
    const float lastX = GetParam().lastX;
    line.push_back(Ball(engine, "last", {lastX, scene.OnFloor(lastX) + 0.05f, 0}));
    Object* thrown = Ball(engine, "thrown", GetParam().from);
    thrown->GetComponent<platform::Rigidbody>()->SetVelocity(GetParam().velocity);
    RunGame(engine, 6);

    const Vec3 at = thrown->position();
    EXPECT_LT(std::fabs(at.z), 0.55f) << "between the track's walls";
    EXPECT_NEAR(at.y, scene.OnFloor(at.x), 0.1f) << "on the track's floor";
    for (auto* rest : line) EXPECT_LT(at.x, rest->position().x) << "behind " << rest->name();
    for (size_t k = 1; k < line.size(); ++k)
        EXPECT_LT(line[k]->position().x, line[k - 1]->position().x) << "the line keeps its order";
}

INSTANTIATE_TEST_SUITE_P(Throws, ThrownBall,
                         ::testing::Values(Throw{{6.77f, 4.66f, 0}, {6.6f, -4.8f, 0}, 8.95f},
                                           Throw{{6.77f, 4.66f, 0.1f}, {6.6f, -4.8f, -0.4f}, 8.8f},
                                           Throw{{6.5f, 4.9f, -0.1f}, {8.0f, -3.0f, 0.3f}, 9.3f}));

// A ball that drops through the outlet on to one still lying under it rolls off it on to
// the track, whichever way it was heading across the track.
class DroppedBall : public ::testing::TestWithParam<float> {};

TEST_P(DroppedBall, LandingOnAnotherUnderTheOutletStaysOnTheTrack) {
    TrackScene scene;
    platform::Engine& engine = scene.engine;
    Object* below = Ball(engine, "below", {7.2f, scene.OnFloor(7.2f), 0.1f});
    Object* dropped = Ball(engine, "dropped", {7.1f, 4.6f, 0});
    dropped->GetComponent<platform::Rigidbody>()->SetVelocity({0.3f, -2, GetParam()});
    RunGame(engine, 8);
    for (auto* ball : {below, dropped}) {
        const Vec3 at = ball->position();
        EXPECT_LT(std::fabs(at.z), 0.55f) << ball->name() << " between the track's walls";
        EXPECT_NEAR(at.y, scene.OnFloor(at.x), 0.1f) << ball->name() << " on the track's floor";
    }
}

INSTANTIATE_TEST_SUITE_P(Across, DroppedBall, ::testing::Values(-1.5f, -0.8f, 0.8f, 1.5f));

}  // namespace
