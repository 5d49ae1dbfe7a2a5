// Tests of the visual behaviours: the billboards' rotation, the blink and the error
// marker's timing, the mesh renderer's drawing order. Time is stepped frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/ui/Billboard.h"
#include "game/ui/BillboardBall.h"
#include "game/ui/BlinkTextEffect.h"
#include "game/ui/ErrorSprite.h"
#include "game/ui/SortingLayerInMeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace game {
namespace {

using platform::Object;
using platform::Quat;
using platform::Vec3;

// Apart from the LookRotation tests, which call the function directly, each test builds a small
// scene in a real engine, steps it by frames of a sixtieth of a second and reads the objects'
// state afterwards. EngineWith runs the scene builder, which hands its objects out through
// pointers captured by reference. The first Frame after that is left to the test. Waits are
// counted in game time, so a time scale of 3 covers them in a third of the frames.
constexpr double kFrame = 1.0 / 60.0;

// An engine whose scene 0 is what the test builds.
std::unique_ptr<platform::Engine> EngineWith(std::function<void(platform::Engine&)> build) {
    // The builder has run by the time this returns, and the BillboardBall test relies on it: it
    // turns the ball before any frame. A scene has to be registered before it is loaded by its
    // index.
    auto engine = std::make_unique<platform::Engine>(platform::EngineServices{});
    engine->RegisterScene(0, "Test", std::move(build));
    engine->LoadScene(0);
    engine->LoadPendingScene();
    return engine;
}

// Runs frames until `seconds` of game time have passed.
void AdvanceGame(platform::Engine& e, double seconds) {
    // The 1e-9 keeps rounding in the summed frame times from costing an extra frame. The wait can
    // overshoot by up to one frame, which is 0.05 s of game time at scale 3. Game time must move
    // forward in each frame, or the loop never ends.
    double end = e.time.time + seconds;
    while (e.time.time < end - 1e-9) e.Frame(kFrame);
}

// Rotations are compared through the axes they turn, because a quaternion and its negative are the
// same rotation but differ in every component. The tolerance is absolute and suits vectors of
// length one.
void ExpectSameDirection(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(LookRotation, TurnsForwardAndUpOntoTheGivenAxes) {
    struct Case {
        Vec3 forward, up;
    };
    // In the last case alone `up` is not square to forward: their dot product is 0.4, so the
    // expected up axis is about (-0.131, 0.917, 0.378). The second case is a half turn about the
    // up axis, where the quaternion's w is 0.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}},  {{0, -0.6f, -0.8f}, {0, 0.8f, -0.6f}},
        {{-1, 0, 0}, {0, 0, 1}}, {{0.3f, 0.4f, -0.866f}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        Quat q = LookRotation(c.forward, c.up);
        Vec3 f = c.forward.Normalized();
        ExpectSameDirection(q.Rotate({0, 0, 1}), f);
        // The up axis is `up` made square to forward.
        Vec3 up = (c.up - f * Vec3::Dot(c.up, f)).Normalized();
        ExpectSameDirection(q.Rotate({0, 1, 0}), up);
    }
}

// With `up` along forward, nothing is left of it once its forward part is taken away. No up axis
// can be expected then, so the forward axis alone is checked.
TEST(LookRotation, UpAlongForwardStillFacesForward) {
    Quat q = LookRotation({0, 1, 0}, {0, 1, 0});
    ExpectSameDirection(q.Rotate({0, 0, 1}), {0, 1, 0});
}

// Declared before the engine in the test, since the scene builder writes into it by reference.
struct BillboardScene {
    Object* label = nullptr;
    Object* first = nullptr;
    Object* second = nullptr;
    Billboard* billboard = nullptr;
};

TEST(Billboard, FollowsTheFirstCameraWhileShownAndTheSecondOtherwise) {
    BillboardScene s;
    auto engine = EngineWith([&](platform::Engine& e) {
        s.first = e.CreateObject("CameraMain");
        s.first->SetEulerAngles({20, 30, 0});
        s.second = e.CreateObject("CameraPlay");
        s.second->SetEulerAngles({0, 200, 10});
        // Just one camera is shown at a time, and the two differ widely in angle, so following the
        // wrong one fails the direction checks.
        s.second->SetActive(false);
        s.label = e.CreateObject("Sign");
        s.billboard = s.label->AddComponent<Billboard>();
        s.billboard->cam1st = s.first;
        s.billboard->cam2nd = s.second;
    });
    engine->Frame(kFrame);
    EXPECT_EQ(s.billboard->Target, s.first);
    ExpectSameDirection(s.label->rotation().Rotate({0, 0, 1}),
                        s.first->rotation().Rotate({0, 0, 1}));
    // Forward alone would miss a roll about the view axis; forward and up together fix the whole
    // rotation.
    ExpectSameDirection(s.label->rotation().Rotate({0, 1, 0}),
                        s.first->rotation().Rotate({0, 1, 0}));

    // The switch of cameras is followed in the next frame.
    s.first->SetActive(false);
    s.second->SetActive(true);
    engine->Frame(kFrame);
    EXPECT_EQ(s.billboard->Target, s.second);
    ExpectSameDirection(s.label->rotation().Rotate({0, 0, 1}),
                        s.second->rotation().Rotate({0, 0, 1}));
}

TEST(BillboardBall, FacesThePlayViewpointHoweverItsBallTurns) {
    Object* ball = nullptr;
    Object* label = nullptr;
    Object* view = nullptr;
    auto engine = EngineWith([&](platform::Engine& e) {
        view = e.CreateObject("ViewPointPlay");
        view->SetRotation(LookRotation({0, -0.5f, -1}, {0, 1, 0}));
        ball = e.CreateObject("Ball1");
        label = e.CreateObject("Label", ball);
        label->AddComponent<BillboardBall>();
    });
    // The label is the ball's child, so each turn of the ball carries into the label's world
    // rotation and has to be cancelled by the component.
    ball->SetEulerAngles({45, 90, 120});
    engine->Frame(kFrame);
    ExpectSameDirection(label->rotation().Rotate({0, 0, 1}), view->rotation().Rotate({0, 0, 1}));
    ball->SetEulerAngles({300, 10, 0});
    engine->Frame(kFrame);
    ExpectSameDirection(label->rotation().Rotate({0, 1, 0}), view->rotation().Rotate({0, 1, 0}));
    // Where nothing ever draws the frames, the turn is left undone, and taken up again
    // once they are drawn.
    engine->framesDrawn = false;
    ball->SetEulerAngles({10, 200, 30});
    // The local rotation is compared because the world rotation changes with the ball even when
    // the component does nothing.
    const Quat before = label->localRotation();
    engine->Frame(kFrame);
    EXPECT_EQ(label->localRotation(), before);
    engine->framesDrawn = true;
    engine->Frame(kFrame);
    ExpectSameDirection(label->rotation().Rotate({0, 0, 1}), view->rotation().Rotate({0, 0, 1}));
}

TEST(BlinkTextEffect, AlternatesBlankAndPromptEvery0_7GameSeconds) {
    for (float scale : {1.0f, 3.0f}) {
        platform::Text* text = nullptr;
        auto engine = EngineWith([&](platform::Engine& e) {
            Object* o = e.CreateObject("Prompt");
            text = o->AddComponent<platform::Text>();
            text->text = "before";
            o->AddComponent<BlinkTextEffect>();
        });
        engine->time.timeScale = scale;
        engine->Frame(kFrame);
        EXPECT_EQ(text->text, "") << "scale " << scale;
        // The checks fall at about 0.6, 0.75 and 1.45 s, on either side of the switches at 0.7 and
        // 1.4 s. The first frame, which already blanks the text, comes before these waits.
        AdvanceGame(*engine, 0.6);
        EXPECT_EQ(text->text, "") << "scale " << scale;
        AdvanceGame(*engine, 0.15);
        EXPECT_EQ(text->text, "TAB\nfor\nSTART") << "scale " << scale;
        AdvanceGame(*engine, 0.7);
        EXPECT_EQ(text->text, "") << "scale " << scale;
        // At time scale 3 a phase passes in a third of the real time.
        EXPECT_NEAR(engine->time.realTime, 1.45 / scale + kFrame, 3 * kFrame);
    }
}

struct MarkerScene {
    Object* marker = nullptr;
    ErrorSprite* sprite = nullptr;
};

// Stands for the draw control, which hides the marker in its own start step.
class HideAtStart : public platform::Component {
  public:
    LOTTO_COMPONENT(HideAtStart)
    Object* target = nullptr;
    void Start() override { target->SetActive(false); }
};

std::unique_ptr<platform::Engine> MarkerEngine(MarkerScene& s, bool hiddenByAnotherFirst) {
    return EngineWith([&s, hiddenByAnotherFirst](platform::Engine& e) {
        // The control is created ahead of the marker but gets its component last, because `target`
        // needs the marker to exist.
        Object* control = hiddenByAnotherFirst ? e.CreateObject("DrawControl") : nullptr;
        s.marker = e.CreateObject("ErrorSprite");
        s.sprite = s.marker->AddComponent<ErrorSprite>();
        s.sprite->startLife = 1.0f;
        if (control) control->AddComponent<HideAtStart>()->target = s.marker;
    });
}

TEST(ErrorSprite, HidesItselfAtLoadAndStaysStartLifeSecondsOnceShown) {
    for (bool hiddenFirst : {false, true}) {
        MarkerScene s;
        auto engine = MarkerEngine(s, hiddenFirst);
        engine->Frame(kFrame);
        EXPECT_FALSE(s.marker->activeSelf());
        s.marker->SetActive(true);
        // The checks at 0.95 and 1.05 s enclose the startLife of 1 s set in MarkerEngine. Once
        // hidden, the marker must have its full life back, ready for the next showing.
        AdvanceGame(*engine, 0.95);
        EXPECT_TRUE(s.marker->activeSelf()) << "hidden first: " << hiddenFirst;
        AdvanceGame(*engine, 0.1);
        EXPECT_FALSE(s.marker->activeSelf()) << "hidden first: " << hiddenFirst;
        EXPECT_FLOAT_EQ(s.sprite->lifeLeft(), 1.0f);
    }
}

TEST(ErrorSprite, ASecondShowingDoesNotRestartTheCount) {
    MarkerScene s;
    auto engine = MarkerEngine(s, false);
    engine->Frame(kFrame);
    s.marker->SetActive(true);
    AdvanceGame(*engine, 0.5);
    s.marker->SetActive(true);
    // This brings the total to 0.95 s since the first showing, and the next wait to 1.05 s. Had
    // the second SetActive restarted the count, the marker would stay until 1.5 s.
    AdvanceGame(*engine, 0.45);
    EXPECT_TRUE(s.marker->activeSelf());
    AdvanceGame(*engine, 0.1);
    EXPECT_FALSE(s.marker->activeSelf());
    // Ready for the next error with a full life.
    s.marker->SetActive(true);
    AdvanceGame(*engine, 0.9);
    EXPECT_TRUE(s.marker->activeSelf());
}

TEST(ErrorSprite, LifeIsGameTime) {
    MarkerScene s;
    auto engine = MarkerEngine(s, false);
    engine->Frame(kFrame);
    engine->time.timeScale = 3;
    s.marker->SetActive(true);
    for (int i = 0; i < 18; ++i) engine->Frame(kFrame);  // 0.9 s of game time
    EXPECT_TRUE(s.marker->activeSelf());
    // Three more frames make 21 × 3/60 = 1.05 s of game time, past the life of 1 s. In real time
    // just 0.35 s have passed, so a count in real time would still show the marker.
    for (int i = 0; i < 3; ++i) engine->Frame(kFrame);
    EXPECT_FALSE(s.marker->activeSelf());
}

TEST(SortingLayerInMeshRenderer, GivesItsMeshRendererTheLayerAndOrder) {
    platform::MeshRenderer* mesh = nullptr;
    auto engine = EngineWith([&](platform::Engine& e) {
        Object* o = e.CreateObject("Sign");
        mesh = o->AddComponent<platform::MeshRenderer>();
        // The fields are set after AddComponent returns, so the component has to read them later;
        // the test looks at the mesh renderer after the first frame.
        auto* order = o->AddComponent<SortingLayerInMeshRenderer>();
        order->sortingLayerName = "UI3D";
        order->sortingOrder = 5;
        // Without a mesh renderer the component only warns.
        e.CreateObject("Bare")->AddComponent<SortingLayerInMeshRenderer>();
    });
    engine->Frame(kFrame);
    EXPECT_EQ(mesh->sortingLayerName, "UI3D");
    EXPECT_EQ(mesh->sortingOrder, 5);
}

}  // namespace
}  // namespace game
