// The engine's lifecycle order, timed routines under a changing time scale, and the
// shared generator's range ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace platform {
namespace {

std::vector<std::string>* gJournal = nullptr;

// Counts its physics steps and frames.
struct Hooked : Component {
    LOTTO_COMPONENT(Hooked)
    int steps = 0, frames = 0;
    void FixedUpdate() override { ++steps; }
    void Update() override { ++frames; }
};

class Recorder : public Component {
  public:
    LOTTO_COMPONENT(Recorder)
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (!updated_) Note("Update");
        updated_ = true;
    }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Note(const std::string& hook) { gJournal->push_back(id_ + "." + hook); }
    std::string id_;
    bool updated_ = false;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }
    std::unique_ptr<Engine> MakeEngine(Engine::SceneBuilder scene) {
        auto engine = std::make_unique<Engine>(EngineServices{});
        engine->RegisterScene(0, "Main", std::move(scene));
        engine->LoadScene(0);
        engine->LoadPendingScene();
        return engine;
    }
    std::vector<std::string> journal;
};

TEST_F(EngineTest, CreationHooksOfTheWholeSceneRunBeforeActivationThenStartBeforeTheFirstFrame) {
    Object* hidden = nullptr;
    auto engine = MakeEngine([&](Engine& e) {
        e.CreateObject("a")->AddComponent<Recorder>("a");
        e.CreateObject("b")->AddComponent<Recorder>("b");
        hidden = e.CreateObject("hidden");
        hidden->AddComponent<Recorder>("hidden");
        hidden->SetActive(false);
    });
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
    journal.clear();
    engine->Frame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));

    // An object inactive at load wakes when first shown and starts before its first frame.
    journal.clear();
    hidden->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
    journal.clear();
    engine->Frame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden.Start", "hidden.Update"}));

    journal.clear();
    engine->Quit();
    engine->Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Quit", "b.Quit", "hidden.Quit"}));
}

TEST_F(EngineTest, HidingAParentDeactivatesItsChildrenAndShowingItActivatesThem) {
    Object *parent = nullptr, *child = nullptr;
    auto engine = MakeEngine([&](Engine& e) {
        parent = e.CreateObject("parent");
        child = e.CreateObject("child", parent);
        child->AddComponent<Recorder>("child");
    });
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    journal.clear();
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnEnable"}));
}

// A routine that records the game time at each resumption.
class Waiter : public Component {
  public:
    LOTTO_COMPONENT(Waiter)
    std::vector<double> resumedAt;
    Routine Wait(double seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds{seconds};
            resumedAt.push_back(engine().time.time);
        }
    }
};

TEST_F(EngineTest, RoutinesWaitInGameTimeAndFollowAChangingTimeScale) {
    Waiter* waiter = nullptr;
    auto engine =
        MakeEngine([&](Engine& e) { waiter = e.CreateObject("w")->AddComponent<Waiter>(); });
    engine->Frame(0.1);
    waiter->StartCoroutine(waiter->Wait(1.0, 2));
    // At scale 3 one second of game time passes in a third of a real second.
    engine->time.timeScale = 3;
    for (int i = 0; i < 3; ++i) engine->Frame(0.1);
    ASSERT_EQ(waiter->resumedAt.size(), 0u);
    engine->Frame(0.1);
    ASSERT_EQ(waiter->resumedAt.size(), 1u);
    EXPECT_NEAR(waiter->resumedAt[0], 1.3, 1e-9);
    // At scale 0 game time stands still and the routine waits forever.
    engine->time.timeScale = 0;
    for (int i = 0; i < 100; ++i) engine->Frame(0.1);
    EXPECT_EQ(waiter->resumedAt.size(), 1u);
    engine->time.timeScale = 0.5;
    for (int i = 0; i < 20; ++i) engine->Frame(0.1);
    ASSERT_EQ(waiter->resumedAt.size(), 2u);
    EXPECT_NEAR(waiter->resumedAt[1], 2.3, 1e-9);
}

TEST_F(EngineTest, AShortWaitNeverEndsInTheFrameThatStartedItSoDropsComeOneAFrame) {
    Waiter* waiter = nullptr;
    auto engine =
        MakeEngine([&](Engine& e) { waiter = e.CreateObject("w")->AddComponent<Waiter>(); });
    engine->Frame(1.0 / 60);
    waiter->StartCoroutine(waiter->Wait(0.01, 5));
    for (int frame = 1; frame <= 5; ++frame) {
        engine->Frame(1.0 / 60);
        EXPECT_EQ(waiter->resumedAt.size(), static_cast<size_t>(frame));
    }
}

// Each engine measures its routines' waits on its own game time, so a second engine in the
// process (a draw session beside the game, a test's second scene) neither resets nor moves it.
TEST_F(EngineTest, TwoEnginesInOneProcessKeepTheirOwnRoutineClocks) {
    Waiter* first = nullptr;
    auto one = MakeEngine([&](Engine& e) { first = e.CreateObject("w")->AddComponent<Waiter>(); });
    for (int i = 0; i < 50; ++i) one->Frame(0.1);  // game time 5
    Waiter* second = nullptr;
    auto other =
        MakeEngine([&](Engine& e) { second = e.CreateObject("w")->AddComponent<Waiter>(); });
    other->Frame(0.1);
    first->StartCoroutine(first->Wait(1.0, 1));
    second->StartCoroutine(second->Wait(0.5, 1));
    for (int i = 0; i < 12; ++i) {
        one->Frame(0.1);
        other->Frame(0.1);
    }
    ASSERT_EQ(first->resumedAt.size(), 1u);
    EXPECT_NEAR(first->resumedAt[0], 6.0, 1e-9);
    ASSERT_EQ(second->resumedAt.size(), 1u);
    EXPECT_NEAR(second->resumedAt[0], 0.6, 1e-9);
}

// Starts a wait from its first frame hook, as game code does, and notes the frames.
class FrameWaiter : public Component {
  public:
    LOTTO_COMPONENT(FrameWaiter)
    explicit FrameWaiter(double seconds) : seconds_(seconds) {}
    long long startedIn = -1, resumedIn = -1;
    void Update() override {
        if (startedIn >= 0) return;
        startedIn = engine().time.frameCount;
        StartCoroutine(Wait());
    }

  private:
    Routine Wait() {
        co_await WaitForSeconds{seconds_};
        resumedIn = engine().time.frameCount;
    }
    double seconds_;
};

TEST_F(EngineTest, AWaitStartedInAFrameEndsInALaterOneHoweverShort) {
    for (double seconds : {0.0, 0.001, 0.01}) {
        SCOPED_TRACE(seconds);
        FrameWaiter* waiter = nullptr;
        auto engine = MakeEngine(
            [&](Engine& e) { waiter = e.CreateObject("w")->AddComponent<FrameWaiter>(seconds); });
        engine->Frame(1.0 / 60);
        ASSERT_GE(waiter->startedIn, 0);
        EXPECT_EQ(waiter->resumedIn, -1) << "ended in the frame that started it";
        engine->Frame(1.0 / 60);
        EXPECT_EQ(waiter->resumedIn, waiter->startedIn + 1);
    }
}

TEST_F(EngineTest, RoutinesEndWithTheirComponent) {
    Object* owner = nullptr;
    Waiter* waiter = nullptr;
    auto engine = MakeEngine([&](Engine& e) {
        owner = e.CreateObject("w");
        waiter = owner->AddComponent<Waiter>();
    });
    waiter->StartCoroutine(waiter->Wait(0.5, 10));
    const Ref<Object> watched = owner;
    engine->Destroy(owner);
    engine->Frame(1.0 / 60);
    EXPECT_FALSE(watched);
    for (int i = 0; i < 120; ++i) engine->Frame(1.0 / 60);  // would resume into freed memory
}

// A reference to a destroyed object stays empty when a new object takes its address, as
// the objects of each newly loaded scene do.
TEST_F(EngineTest, ReferencesToDestroyedObjectsStayEmptyWhenTheAddressIsReused) {
    Object* old = nullptr;
    Hooked* oldHook = nullptr;
    auto engine = MakeEngine([&](Engine& e) {
        old = e.CreateObject("old");
        oldHook = old->AddComponent<Hooked>();
    });
    const Ref<Object> object = old;
    const Ref<Hooked> component = oldHook;
    EXPECT_EQ(object.get(), old);
    EXPECT_EQ(component.get(), oldHook);
    engine->Destroy(old);
    engine->Frame(1.0 / 60);
    Object* reborn = nullptr;
    for (int i = 0; i < 200 && !reborn; ++i) {
        Object* fresh = engine->CreateObject("new");
        fresh->AddComponent<Hooked>();
        if (fresh == old) reborn = fresh;
    }
    if (!reborn) GTEST_SKIP() << "the allocator kept the old address free";
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
}

TEST_F(EngineTest, PhysicsStepsFollowTheScaledTime) {
    struct Stepper : Component {
        LOTTO_COMPONENT(Stepper)
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Stepper* stepper = nullptr;
    auto engine =
        MakeEngine([&](Engine& e) { stepper = e.CreateObject("s")->AddComponent<Stepper>(); });
    engine->Frame(1.0 / 60);  // starts the component
    const struct {
        float scale;
        int frames;
        int steps;
    } cases[] = {{3.0f, 60, 150}, {1.0f, 60, 50}, {0.8f, 60, 40}, {0.0f, 60, 0}};
    for (const auto& c : cases) {
        engine->time.timeScale = c.scale;
        int before = stepper->steps;
        for (int i = 0; i < c.frames; ++i) engine->Frame(1.0 / 60);
        EXPECT_NEAR(stepper->steps - before, c.steps, 1) << "time scale " << c.scale;
    }
    // A slow device's frames (5 a second) during a draw: each takes the steps its real time
    // needs, so the machine keeps pace with the clock; a stall's frame is capped.
    engine->time.timeScale = 3.0f;
    int before = stepper->steps;
    for (int i = 0; i < 10; ++i) engine->Frame(0.2);
    EXPECT_NEAR(stepper->steps - before, 300, 1) << "5 frames a second";
    before = stepper->steps;
    engine->Frame(10.0);
    EXPECT_EQ(stepper->steps - before, 75) << "a stall's frame";
}

// The engine skips components without per-step or per-frame hooks; one added later to an
// object that had none, or on a new object, must still get both.
TEST_F(EngineTest, ComponentsAddedLaterGetTheirStepAndFrameHooks) {
    struct Plain : Component {
        LOTTO_COMPONENT(Plain)
    };
    Object* plain = nullptr;
    auto engine = MakeEngine([&](Engine& e) { plain = e.CreateObject("plain"); });
    plain->AddComponent<Plain>();
    for (int i = 0; i < 10; ++i) engine->Frame(0.02);
    engine->CreateObject("other");  // the lists are made again, now without `plain`
    for (int i = 0; i < 10; ++i) engine->Frame(0.02);
    Hooked* onOld = plain->AddComponent<Hooked>();
    for (int i = 0; i < 10; ++i) engine->Frame(0.02);
    Hooked* onNew = engine->CreateObject("new")->AddComponent<Hooked>();
    for (int i = 0; i < 10; ++i) engine->Frame(0.02);
    EXPECT_GE(onOld->steps, 18);
    EXPECT_GE(onOld->frames, 18);
    EXPECT_GE(onNew->steps, 8);
    EXPECT_GE(onNew->frames, 8);
}

// Hidden objects leave the per-step and per-frame walks; shown again (themselves, by a
// parent, or by a move under a shown parent) they are back in them.
TEST_F(EngineTest, ObjectsShownAgainGetTheirStepAndFrameHooks) {
    Object *panel = nullptr, *loose = nullptr, *shown = nullptr;
    Hooked *own = nullptr, *viaParent = nullptr, *moved = nullptr;
    auto engine = MakeEngine([&](Engine& e) {
        panel = e.CreateObject("panel");
        loose = e.CreateObject("loose");
        shown = e.CreateObject("shown");
        own = loose->AddComponent<Hooked>();
        viaParent = e.CreateObject("child", panel)->AddComponent<Hooked>();
        moved = e.CreateObject("moved", loose)->AddComponent<Hooked>();
    });
    // Frames and steps each hook gets over ten frames of 0.02 s.
    auto run = [&](Hooked* h) {
        int frames = h->frames, steps = h->steps;
        for (int i = 0; i < 10; ++i) engine->Frame(0.02);
        return std::pair{h->frames - frames, h->steps - steps};
    };
    run(own);
    panel->SetActive(false);
    loose->SetActive(false);
    EXPECT_EQ(run(viaParent), std::pair(0, 0));
    panel->SetActive(true);
    moved->gameObject().SetParent(shown);
    int movedSteps = moved->steps;
    auto [frames, steps] = run(viaParent);
    EXPECT_EQ(frames, 10);
    EXPECT_NEAR(steps, 10, 1);
    EXPECT_NEAR(moved->steps - movedSteps, 10, 1);
    EXPECT_EQ(run(own), std::pair(0, 0));
    loose->SetActive(true);
    EXPECT_EQ(run(own).first, 10);
}

// A destroy still waiting when the scene is loaded again names an object the load has
// freed; it must be dropped with it, not read when its wait ends (the address sanitizer
// reports the read).
TEST_F(EngineTest, DelayedDestroyOfAnObjectTheLoadRemovedIsDropped) {
    int builds = 0;
    auto engine = MakeEngine([&](Engine& e) {
        // The first scene's effect waits 5 s; the next scene's goes after 0.5 s, while the
        // first one's wait is still running.
        e.Destroy(e.CreateObject("effect"), ++builds == 1 ? 5.0 : 0.5);
    });
    engine->Frame(0.1);
    engine->LoadScene(0);
    for (int i = 0; i < 60; ++i) engine->Frame(0.1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine->Find("effect"), nullptr);
}

// World poses are cached; every way an object or one of its parents can move must show in
// the world pose read right after it.
TEST_F(EngineTest, WorldPosesFollowEveryMoveOfTheObjectOrItsParents) {
    Object *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
    auto engine = MakeEngine([&](Engine& e) {
        root = e.CreateObject("root");
        mid = e.CreateObject("mid", root);
        leaf = e.CreateObject("leaf", mid);
        other = e.CreateObject("other");
    });
    leaf->SetLocalPosition({1, 0, 0});
    mid->SetLocalPosition({0, 2, 0});
    // Composed from the local poses alone, without the cache.
    auto expected = [](const Object* o) {
        Vec3 p = o->localPosition();
        for (const Object* up = o->parent(); up; up = up->parent())
            p = up->localPosition() + up->localRotation().Rotate(p);
        return p;
    };
    const Quat quarter = Quat::FromEuler({0, 0, 90});
    const struct {
        const char* move;
        std::function<void()> apply;
    } moves[] = {
        {"root moved",
         [&] {
             root->SetLocalPosition({5, 0, 0});
         }},
        {"mid turned", [&] { mid->SetLocalRotation(quarter); }},
        {"root turned", [&] { root->SetRotation(quarter); }},
        {"mid placed by physics",
         [&] {
             mid->SetPoseFromPhysics({0, 0, 3}, Quat{});
         }},
        {"root placed by physics",
         [&] {
             root->SetPoseFromPhysics({-1, 0, 0}, quarter);
         }},
        {"leaf moved to another parent", [&] { leaf->SetParent(other, false); }},
        {"new parent moved",
         [&] {
             other->SetPosition({0, 0, -4});
         }},
        {"leaf back under mid", [&] { leaf->SetParent(mid, false); }},
        {"mid taken off root", [&] { mid->SetParent(nullptr, false); }},
    };
    for (const auto& m : moves) {
        (void)leaf->position();  // fills the cache before the move
        m.apply();
        Vec3 got = leaf->position(), want = expected(leaf);
        EXPECT_NEAR(got.x, want.x, 1e-5f) << m.move;
        EXPECT_NEAR(got.y, want.y, 1e-5f) << m.move;
        EXPECT_NEAR(got.z, want.z, 1e-5f) << m.move;
    }
}

TEST(RandomTest, IntegerRangeExcludesItsUpperEndAndFloatRangeReachesBoth) {
    Random random(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int v = random.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(random.Range(5, 5), 5);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20'000'000 && (lowest > 0 || highest < 1); ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 1.0f);
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
    Random a(42), b(1);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(a.Range(0, 1000));
    b.InitState(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b.Range(0, 1000), first[static_cast<size_t>(i)]);
}

}  // namespace
}  // namespace platform
