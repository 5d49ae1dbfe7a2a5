// The reference types that carry a lifetime rule: a Ref and an instance slot read as null
// once their target is destroyed; a SceneRef reads its target within its own scene and stops
// the game when it is read after a later scene load.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace platform {
namespace {

struct Marker : Component {
    LOTTO_COMPONENT(Marker)
};

// Keeps its object across loads, as the game's managers do.
struct Keeper : Component {
    LOTTO_COMPONENT(Keeper)
    SceneRef<Object> sceneObject;
    Ref<Object> outliving;
};

// An engine whose scene "Main" holds one object with a Marker, and which may hold a kept one.
class RefTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.RegisterScene(0, "Main", [this](Engine& e) {
            object = e.CreateObject("thing");
            marker = object->AddComponent<Marker>();
        });
        Load();
    }
    void Load() {
        engine.LoadScene(0);
        engine.LoadPendingScene();
    }
    Engine engine{EngineServices{}};
    Object* object = nullptr;
    Marker* marker = nullptr;
};

TEST_F(RefTest, RefsAndInstanceSlotsReadNullOnceTheTargetIsDestroyed) {
    const Ref<Object> toObject = object;
    const Ref<Marker> toComponent = marker;
    InstanceSlot<Marker> slot;
    slot.set(marker);
    ASSERT_EQ(toObject.get(), object);
    ASSERT_EQ(toComponent.get(), marker);
    ASSERT_EQ(slot.get(), marker);
    engine.Destroy(object);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(toObject.get(), nullptr);
    EXPECT_EQ(toComponent.get(), nullptr);
    EXPECT_EQ(slot.get(), nullptr);
    EXPECT_FALSE(slot);
}

TEST_F(RefTest, AnInstanceSlotGoesEmptyWithTheSceneThatFilledIt) {
    InstanceSlot<Marker> slot;
    slot.set(marker);
    Load();
    EXPECT_FALSE(slot);
    slot.set(marker);  // the new scene's
    EXPECT_EQ(slot.get(), marker);
}

TEST_F(RefTest, ASceneRefReadsItsTargetThroughoutItsScene) {
    const SceneRef<Object> toObject = object;
    const SceneRef<Marker> toComponent = marker;
    const SceneRef<Object> none;
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(toObject.get(), object);
    EXPECT_EQ(&toObject->name(), &object->name());
    EXPECT_EQ(static_cast<Marker*>(toComponent), marker);
    EXPECT_EQ(none.get(), nullptr);
}

TEST_F(RefTest, ANullSceneRefAndOneTakenAgainAfterALoadStayReadable) {
    SceneRef<Object> retaken = object;
    SceneRef<Object> none;
    Load();
    EXPECT_EQ(none.get(), nullptr);
    retaken = object;  // the new scene's object
    EXPECT_EQ(retaken.get(), object);
}

TEST_F(RefTest, ARefKeptAcrossALoadSeesAKeptTargetAndForgetsAGoneOne) {
    Object* kept = engine.CreateObject("kept");
    engine.DontDestroyOnLoad(kept);
    auto* keeper = kept->AddComponent<Keeper>();
    keeper->outliving = kept;
    const Ref<Object> gone = object;
    Load();
    EXPECT_EQ(keeper->outliving.get(), kept);
    EXPECT_EQ(gone.get(), nullptr);
}

using RefDeathTest = RefTest;

TEST_F(RefDeathTest, ASceneRefReadAfterALaterLoadStopsTheGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Object* kept = engine.CreateObject("kept");
    engine.DontDestroyOnLoad(kept);
    auto* keeper = kept->AddComponent<Keeper>();
    keeper->sceneObject = object;
    const SceneRef<Marker> toComponent = marker;
    Load();
    EXPECT_DEATH((void)keeper->sceneObject.get(),
                 "scene reference taken in scene load 1 was used after load 2");
    EXPECT_DEATH((void)toComponent->TypeName(), "scene reference");
    EXPECT_DEATH((void)static_cast<Object*>(keeper->sceneObject), "scene reference");
    // Even a target that itself survived the load: the rule is the holder's, and such a
    // holder holds a Ref.
    keeper->sceneObject = kept;
    Load();
    EXPECT_DEATH((void)keeper->sceneObject.get(), "used after load 3");
}

}  // namespace
}  // namespace platform
