// The rest track of the real scene: a ball thrown out of the turning part's outlet, as a
// quarter turn can throw one, lands behind the line of balls already resting there instead
// of riding over it and off the machine (a ball below the machine restarts the draw).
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

// Where a thrown ball left the outlet, and how fast, in draws where one rode over the line,
// and where the last ball of the line was then, still rolling to the others.
struct Throw {
    Vec3 from, velocity;
    float lastX;
};

class RestTrack : public ::testing::TestWithParam<Throw> {};

TEST_P(RestTrack, ABallThrownOutOfTheOutletLandsBehindAFullLine) {
    app::DrawSession session("sel6in45", 1);
    platform::Engine& engine = session.engine();
    engine.LoadScene(0);
    engine.LoadPendingScene();
    const Vec3 stop = engine.Find("TrackStop")->position();
    std::vector<Object*> line;
    for (int k = 0; k < 6; ++k)
        line.push_back(Ball(engine, "rest" + std::to_string(k),
                            {stop.x - 0.5f - 0.75f * static_cast<float>(k), stop.y + 0.3f, 0}));
    RunGame(engine, 4);
    const Vec3 track = engine.Find("TrackFloor")->position();
    const Vec3 end = engine.Find("TrackEnd")->position();
    const float slope = (track.y - end.y) / (track.x - end.x);
    const float lastX = GetParam().lastX;
    line.push_back(Ball(engine, "last", {lastX, track.y + slope * (lastX - track.x) + 0.5f, 0}));
    Object* thrown = Ball(engine, "thrown", GetParam().from);
    thrown->GetComponent<platform::Rigidbody>()->SetVelocity(GetParam().velocity);
    RunGame(engine, 6);

    const Vec3 at = thrown->position();
    EXPECT_LT(std::fabs(at.z), 0.55f) << "between the track's walls";
    EXPECT_GT(at.y, stop.y - 0.6f) << "on the track";
    for (auto* rest : line) EXPECT_LT(at.x, rest->position().x) << "behind " << rest->name();
    for (size_t k = 1; k < line.size(); ++k)
        EXPECT_LT(line[k]->position().x, line[k - 1]->position().x) << "the line keeps its order";
}

INSTANTIATE_TEST_SUITE_P(Throws, RestTrack,
                         ::testing::Values(Throw{{6.77f, 4.66f, 0}, {6.6f, -4.8f, 0}, 8.95f},
                                           Throw{{6.77f, 4.66f, 0.1f}, {6.6f, -4.8f, -0.4f}, 8.8f},
                                           Throw{{6.5f, 4.9f, -0.1f}, {8.0f, -3.0f, 0.3f}, 9.3f}));

}  // namespace
