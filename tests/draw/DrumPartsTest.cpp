// The turning part's quarter turn, the air stream's move and the rate and its format.
#include <gtest/gtest.h>

#include "game/data/DataManager.h"
#include "game/data/GameModes.h"
#include "game/draw/ChurnWait.h"
#include "game/draw/FinalCheck.h"
#include "game/draw/ModeSelect.h"
#include "game/draw/RotateControl.h"
#include "game/draw/WindForce.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct EngineFixture : ::testing::Test {
    platform::Engine engine{platform::EngineServices{}};
    void RunGame(double seconds) {
        double until = engine.time.time + seconds;
        while (engine.time.time < until - 1e-9) engine.Frame(kFrame);
    }
};

struct TurnCase {
    int direction, step;
    float endZ;
    int stepsSeen;
};

class QuarterTurn : public EngineFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(QuarterTurn, StepsEveryThirtyMillisecondsAndEndsOnTheTarget) {
    const TurnCase c = GetParam();
    platform::Object* part = engine.CreateObject("part");
    auto* turn = part->AddComponent<RotateControl>();
    turn->rotationDirection = c.direction;
    turn->rotationStep = c.step;
    engine.Frame(kFrame);  // Start records the resting angles
    turn->rotateObject();
    std::vector<float> seen{part->eulerAngles().z};
    for (int frame = 0; frame < 120; ++frame) {
        engine.Frame(kFrame);
        float z = part->eulerAngles().z;
        if (std::fabs(z - seen.back()) > 1e-3f) seen.push_back(z);
    }
    EXPECT_EQ(static_cast<int>(seen.size()) - 1, c.stepsSeen);
    EXPECT_NEAR(part->eulerAngles().z, c.endZ, 1e-3f);
    EXPECT_NEAR(part->eulerAngles().x, 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Turns, QuarterTurn,
                         ::testing::Values(TurnCase{-1, 10, 270, 9},  // nine steps of -10
                                           TurnCase{+1, 10, 90, 9},
                                           TurnCase{-1, 7, 270, 13},  // the last step overshoots
                                           TurnCase{-1, 90, 270, 1}, TurnCase{0, 10, 0, 0}));

TEST_F(EngineFixture, QuarterTurnTakesNineStepsOfAbout27Ms) {
    platform::Object* part = engine.CreateObject("part");
    auto* turn = part->AddComponent<RotateControl>();
    engine.Frame(kFrame);
    turn->rotateObject();
    RunGame(0.2);
    float midway = part->eulerAngles().z;
    EXPECT_GT(midway, 270.5f);  // still turning after 0.2 s
    RunGame(0.2);
    EXPECT_NEAR(part->eulerAngles().z, 270, 1e-3f);
    turn->InitializingRotation();
    EXPECT_NEAR(part->eulerAngles().z, 0, 1e-3f);
}

// A ball in the stream moves along the line through the stream's own position and
// blackHole, by moveSpeed per second, whatever its own place in the volume.
TEST_F(EngineFixture, StreamMovesAlongItsOwnLine) {
    engine.physics().gravity = {0, 0, 0};
    platform::Object* stream = engine.CreateObject("stream");
    platform::Collider::AddBox(*stream, {30, 30, 30})->isTrigger = true;
    auto* wind = stream->AddComponent<WindForce>();
    wind->blackHole = engine.CreateObject("blackHole");
    wind->blackHole->SetPosition({3, 4, 0});  // the line's direction is (0.6, 0.8, 0)
    platform::Object* ball = engine.CreateObject("ball");
    ball->SetPosition({-5, 2, 1});
    ball->AddComponent<platform::Rigidbody>()->useGravity = false;
    platform::Collider::AddSphere(*ball, 0.35f);  // no tag: the stream moves it all the same
    engine.Frame(0.02);  // the step that reports the ball entering the volume
    platform::Vec3 before = ball->position();
    for (int step = 0; step < 50; ++step) engine.Frame(0.02);  // one second, one step a frame
    platform::Vec3 moved = ball->position() - before;
    platform::Vec3 along = moved.Normalized();
    EXPECT_NEAR(along.x, 0.6f, 1e-4f);
    EXPECT_NEAR(along.y, 0.8f, 1e-4f);
    EXPECT_NEAR(along.z, 0.0f, 1e-4f);
    // 10 units a second is 0.2 a step; the engine's float clock may drop one of the 50.
    float steps = moved.Length() / 0.2f;
    EXPECT_NEAR(steps, std::round(steps), 1e-3f);
    EXPECT_GE(steps, 48.9f);
    EXPECT_LE(steps, 50.1f);
}

// The gate keeps the catch zone shut for its churn time after the last ball came in, not
// the first: each later entry starts the wait again.
TEST_F(EngineFixture, ChurnWaitRestartsAtEachBallThatComesIn) {
    platform::Object* zone = engine.CreateObject("CatchZone");
    platform::Collider* catchZone = platform::Collider::AddBox(*zone, {1, 1, 1});
    catchZone->isTrigger = true;
    platform::Object* gate = engine.CreateObject("Gate");
    auto* churn = gate->AddComponent<ChurnWait>();
    churn->catchZone = catchZone;
    churn->churnSeconds = 4;
    platform::Object* ball = engine.CreateObject("Ball3");
    ball->SetTag("Ball");
    platform::Collider* ballCollider = platform::Collider::AddSphere(*ball, 0.35f);
    ball->SetPosition({50, 50, 50});  // far from both: only the calls below count
    engine.Frame(kFrame);

    churn->OnTriggerEnter(*ballCollider);  // the fill's first ball
    EXPECT_FALSE(catchZone->enabled);
    RunGame(3);
    churn->OnTriggerEnter(*ballCollider);  // a later one, 3 s on
    RunGame(2);                            // 5 s after the first, 2 s after the last
    EXPECT_FALSE(catchZone->enabled) << "the wait ran from the first ball, not the last";
    RunGame(2.1);
    EXPECT_TRUE(catchZone->enabled);
}

// A ball in the drum, with its label: the stream's moves reach the ball's local pose and
// the label, and a place game code gives the ball afterwards holds.
TEST_F(EngineFixture, StreamMovesABallUnderItsParent) {
    engine.physics().gravity = {0, 0, 0};
    platform::Object* stream = engine.CreateObject("stream");
    platform::Collider::AddBox(*stream, {30, 30, 30})->isTrigger = true;
    auto* wind = stream->AddComponent<WindForce>();
    wind->blackHole = engine.CreateObject("blackHole");
    wind->blackHole->SetPosition({0, 40, 0});  // straight up
    platform::Object* drum = engine.CreateObject("drum");
    drum->SetPosition({0, 5, 0});
    platform::Object* ball = engine.CreateObject("ball", drum);
    ball->SetPosition({1, 2, 3});
    ball->AddComponent<platform::Rigidbody>()->useGravity = false;
    platform::Collider::AddSphere(*ball, 0.35f);
    platform::Object* label = engine.CreateObject("label", ball);
    label->SetLocalPosition({0, 1, 0});
    engine.Frame(0.02);  // the step that reports the ball entering the volume
    const float startY = ball->position().y;
    for (int frame = 0; frame < 10; ++frame) {
        engine.Frame(0.02);
        EXPECT_NEAR(ball->localPosition().y, ball->position().y - 5, 1e-4f);
        EXPECT_NEAR(label->position().y, ball->position().y + 1, 1e-4f);
    }
    // 0.2 a step; the engine's float clock may drop one.
    const float steps = (ball->position().y - startY) / 0.2f;
    EXPECT_NEAR(steps, std::round(steps), 1e-3f);
    EXPECT_GE(steps, 8.9f);
    ball->SetPosition({-2, 1, 0});  // after the last step's move
    engine.Frame(0.02);
    EXPECT_NEAR(ball->position().x, -2, 1e-4f);
    EXPECT_NEAR(ball->position().z, 0, 1e-4f);
    EXPECT_LE(ball->position().y, 1.2f + 1e-4f);  // placed, then moved once at most
}

struct RateFixture : EngineFixture {
    DataManager* data = nullptr;
    ModeSelect* modes = nullptr;
    void SetUp() override {
        platform::Object* o = engine.CreateObject("GameManager");
        data = o->AddComponent<DataManager>();
        modes = o->AddComponent<ModeSelect>();
        for (float& rate : data->ball_choiceRate) rate = 2.0f;
    }
    // The rate of a set as the game asks for it: over the numbers the current mode draws.
    float Rate(std::array<int, 6> set) {
        const GameMode* mode = GameModes::Shipped().Find(modes->mode);
        return data->ComputeRate(set.data(), mode ? mode->drawn : 0);
    }
    // The bonus the generator gives after the reseed ComputeRate makes at this game time.
    int ExpectedBonus() {
        platform::Random r;
        r.InitState(static_cast<uint32_t>(static_cast<int>(engine.time.time * 100)));
        return r.Range(0, 3);
    }
};

TEST_F(RateFixture, ExampleOfSixRatesOfTwoAndAHalf) {
    modes->mode = "sel6in45";
    for (float& rate : data->ball_choiceRate) rate = 2.5f;
    engine.time.time = 12.345;
    int bonus = ExpectedBonus();
    EXPECT_FLOAT_EQ(Rate({1, 2, 3, 4, 5, 6}), 3.5f + static_cast<float>(bonus));
}

TEST_F(RateFixture, AveragesTheTermsOfTheChosenNumbers) {
    modes->mode = "sel6in45";
    data->ball_choiceRate[0] = 3.0f;   // term 7
    data->ball_choiceRate[44] = 1.0f;  // term -7
    data->ball_choiceRate[9] = 2.6f;   // term 4.2
    engine.time.time = 3.0;
    int bonus = ExpectedBonus();
    EXPECT_NEAR(Rate({1, 45, 10, 2, 3, 4}), 4.2f / 6 + static_cast<float>(bonus), 1e-5f);
}

TEST_F(RateFixture, ReseedsTheSharedGeneratorWithTheGameTime) {
    modes->mode = "sel5in60";
    engine.time.time = 7.891;
    Rate({1, 2, 3, 4, 5, 0});
    platform::Random r;
    r.InitState(789);
    r.Range(0, 3);
    EXPECT_EQ(engine.random.Range(0, 1000), r.Range(0, 1000));
}

TEST_F(RateFixture, FiveNumberModesIgnoreTheSixthAndNumbersAboveFortyFiveAreNeutral) {
    for (const char* mode : {"sel5in60", "sel5in90"}) {
        modes->mode = mode;
        data->ball_choiceRate[0] = 7.0f;  // term 35
        engine.time.time = 1.0;
        int bonus = ExpectedBonus();
        // 46..90 have no statistics: term 0, so the sum is 35 over five numbers.
        EXPECT_FLOAT_EQ(Rate({1, 46, 60, 89, 90, 1}), 7.0f + static_cast<float>(bonus)) << mode;
        EXPECT_FLOAT_EQ(Rate({1, 46, 60, 89, 90, 45}), 7.0f + static_cast<float>(bonus)) << mode;
    }
}

TEST_F(RateFixture, OtherModesGiveZeroButStillReseed) {
    modes->mode = "";
    engine.time.time = 2.5;
    EXPECT_FLOAT_EQ(Rate({1, 2, 3, 4, 5, 6}), 0.0f);
    platform::Random r;
    r.InitState(250);
    r.Range(0, 3);  // the bonus is drawn before the mode is looked at
    EXPECT_EQ(engine.random.Range(0, 1000), r.Range(0, 1000));
}

TEST(FormatN2, TwoDecimalsWithGroupSeparator) {
    const std::pair<float, const char*> cases[] = {
        {2.5f, "2.50"},   {0.0f, "0.00"},        {-1.234f, "-1.23"},
        {3.456f, "3.46"}, {1234.5f, "1,234.50"}, {1234567.0f, "1,234,567.00"}};
    for (auto [value, text] : cases) EXPECT_EQ(FormatN2(value), text) << value;
}

}  // namespace
}  // namespace game
