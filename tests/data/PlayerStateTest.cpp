// The player's saved state that the engine keeps across scene loads: the balance's bounds and
// the skin a change writes, a change the store cannot keep said so, one state for all the
// scenes of an engine, and the rewards that reach it from outside the scene (an ad ending after
// the player left) and from the scene's daily reward button.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/ads/AdReward.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerState.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "tests/numbers/MiniScene.h"

namespace {

using game::DataManager;
using game::PlayerState;
using testing_scene::MakeLabel;
using testing_scene::TextOf;

// Ten million ticks to the second makes a tick 100 ns, so kDay comes to 864,000,000,000 ticks.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kDay = 86400 * kTicksPerSecond;
constexpr int64_t kNow = 639'000'000'000'000'000;  // a UTC moment in 2025

// Builds an engine with no scene loaded, so a test reaches PlayerState with no DataManager in
// between. The engine takes ownership of the store, the clock and the recording audio backend. The
// clock is set to kNow, so two readings of the time within a test agree and dates can be compared
// exactly.
std::unique_ptr<platform::Engine> EngineWith(std::unique_ptr<platform::SettingsStore> store) {
    platform::EngineServices services;
    services.store = std::move(store);
    auto clock = std::make_unique<testing_scene::StillClock>();
    clock->utcTicks = kNow;
    services.clock = std::move(clock);
    services.audio = std::make_unique<platform::RecordingAudioBackend>();
    return std::make_unique<platform::Engine>(std::move(services));
}

TEST(PlayerState, ABalanceChangeStopsAtZeroAndAtTheLargestWholeNumber) {
    // The rows probe both ends of int. INT_MAX - 2 plus 5 must stop at INT_MAX instead of
    // overflowing, and -5 minus INT_MAX, which is below what an int can hold, must end at 0.
    // Adding does not lift a negative balance to 0 first: -5 plus 3 is stored as -2.
    const struct {
        std::optional<int> stored;  // nullopt: no balance stored
        bool plus;
        int num;
        int expected;
    } cases[] = {
        {std::nullopt, true, 7, 7},
        {10, true, 0, 10},
        {INT_MAX - 2, true, 5, INT_MAX},
        {INT_MAX, true, INT_MAX, INT_MAX},
        {10, false, 3, 7},
        {10, false, 10, 0},
        {10, false, 11, 0},
        {std::nullopt, false, 1, 0},
        {-5, true, 3, -2},
        {-5, false, INT_MAX, 0},
    };
    for (const auto& c : cases) {
        auto engine = EngineWith(platform::MakeMemoryStore());
        // Without a stored value the key stays absent, and the change counts from 0.
        if (c.stored) engine->store().SetInt("Point", *c.stored);
        auto& state = PlayerState::Of(*engine);
        EXPECT_TRUE(c.plus ? state.PlusPoint(c.num) : state.MinusPoint(c.num));
        // The raw store is read before Load(), because Load() writes a negative balance back as 0
        // and would hide the -2 expected here. The default of -1 tells a missing key from a stored
        // 0.
        EXPECT_EQ(engine->store().GetInt("Point", -1), c.expected)
            << (c.stored ? std::to_string(*c.stored) : "none") << (c.plus ? " + " : " - ") << c.num;
        // A balance left below 0 (by an older copy of the game) reads as 0, written back.
        EXPECT_EQ(state.Load().point, std::max(c.expected, 0));
        EXPECT_EQ(engine->store().GetInt("Point", -1), std::max(c.expected, 0));
    }
}

TEST(PlayerState, ABalanceChangeWritesTheSkinShownOnlyWhenNoneIsStored) {
    const struct {
        std::optional<int> stored;  // the stored skin
        std::optional<int> shown;   // the skin the scene shows, none outside the scene
        std::optional<int> expected;
    } cases[] = {
        {std::nullopt, 3, 3},
        {2, 3, 2},  // another copy of the game may have chosen it
        {std::nullopt, std::nullopt, std::nullopt},
        {2, std::nullopt, 2},
    };
    for (const auto& c : cases) {
        // Adding and spending follow the same skin rule, so both run on a fresh engine; a shared
        // one would carry the skin written by the first into the second.
        for (const bool plus : {true, false}) {
            auto engine = EngineWith(platform::MakeMemoryStore());
            auto& store = engine->store();
            store.SetInt("Point", 5);
            if (c.stored) store.SetInt("BallSkin", *c.stored);
            auto& state = PlayerState::Of(*engine);
            plus ? state.PlusPoint(1, c.shown) : state.MinusPoint(1, c.shown);
            // HasKey keeps "no skin stored" apart from whatever number GetInt gives for a missing
            // key.
            const std::optional<int> skin = store.HasKey("BallSkin")
                                                ? std::optional<int>(store.GetInt("BallSkin"))
                                                : std::nullopt;
            EXPECT_EQ(skin, c.expected) << "plus " << plus << ", shown " << c.shown.value_or(-1);
        }
    }
}

TEST(PlayerState, AChangeTheStoreCannotKeepIsNotCalledKept) {
    auto kept = EngineWith(platform::MakeMemoryStore());
    auto lost = EngineWith(platform::MakeStandInStore());
    // The return value is how a caller learns whether the change was kept; the same calls on the
    // two stores differ in nothing but that answer.
    EXPECT_TRUE(PlayerState::Of(*kept).PlusPoint(5, 1));
    EXPECT_TRUE(PlayerState::Of(*kept).MinusPoint(2, 1));
    EXPECT_FALSE(PlayerState::Of(*lost).PlusPoint(5, 1));
    EXPECT_FALSE(PlayerState::Of(*lost).MinusPoint(2, 1));
}

// Two scenes: the main one with its game state view and points label, and one without.
struct TwoScenes {
    // The builder captures this to set data, so a TwoScenes must stay where it was constructed: a
    // copy's builder would write to the original.
    TwoScenes()
        : scene([this](platform::Engine& e) {
              data = e.CreateObject("GameManager")->AddComponent<DataManager>();
              data->rewardPrice = 100;
              data->pointText = MakeLabel(e, "PointText");
          }) {
        scene.clock().utcTicks = kNow;
        scene.engine().RegisterScene(1, "QRscanner",
                                     [](platform::Engine& e) { e.CreateObject("Scanner"); });
    }
    // Requests the scene, carries out the pending load, then runs one frame so that labels are
    // filled in before a test reads them.
    void Load(int index) {
        scene.engine().LoadScene(index);
        scene.engine().LoadPendingScene();
        scene.Frame();
    }
    // Meant for the main scene; scene 1 builds no PointText.
    std::string Label() { return TextOf(scene.engine().FindAny("PointText")); }
    testing_scene::MiniScene scene;
    // Declared after scene, so its nullptr is set once scene is constructed, and the builder fills
    // it in when scene 0 loads. It points into the latest main scene, so use it while that scene
    // is loaded.
    DataManager* data = nullptr;
};

TEST(PlayerState, OneStateServesEverySceneOfAnEngineAndNoOtherEngine) {
    TwoScenes s;
    s.Load(0);
    PlayerState* first = &PlayerState::Of(s.scene.engine());
    s.Load(1);
    s.Load(0);
    // The address is compared, not the values: a state rebuilt from the same store would hold
    // equal numbers and go unnoticed.
    EXPECT_EQ(&PlayerState::Of(s.scene.engine()), first);
    auto other = EngineWith(platform::MakeMemoryStore());
    EXPECT_NE(&PlayerState::Of(*other), first);
}

TEST(PlayerStateAdReward, AnAdEndingOutsideTheSceneAddsToTheSavedBalanceAndNoSkin) {
    const struct {
        std::optional<int> stored;
        int points;
        int expected;
    } cases[] = {{std::nullopt, 10, 10}, {25, 10, 35}, {INT_MAX - 3, 10, INT_MAX}};
    for (const auto& c : cases) {
        auto engine = EngineWith(platform::MakeMemoryStore());
        if (c.stored) engine->store().SetInt("Point", *c.stored);
        // No scene is loaded here, so there is no shown skin to write and the points go straight
        // to the saved balance; INT_MAX - 3 plus 10 stops at INT_MAX.
        game::GrantAdReward(*engine, c.points, false, "+10");
        EXPECT_EQ(engine->store().GetInt("Point", -1), c.expected) << c.points;
        EXPECT_FALSE(engine->store().HasKey("BallSkin"));
    }
}

TEST(PlayerStateAdReward, AnAdEndingAfterThePlayerLeftShowsOnTheirReturn) {
    TwoScenes s;
    s.scene.store().SetInt("Point", 40);
    s.Load(0);
    ASSERT_EQ(s.Label(), "My Lucky Coin : 40");
    game::GrantAdReward(s.scene.engine(), 10, false, "+10");
    EXPECT_EQ(s.Label(), "My Lucky Coin : 50") << "the scene's label follows at once";

    s.Load(1);
    // With no DataManager alive, the next grant has to reach the saved state by itself.
    ASSERT_EQ(DataManager::instance.get(), nullptr);
    game::GrantAdReward(s.scene.engine(), 10, false, "+10");
    EXPECT_EQ(PlayerState::Of(s.scene.engine()).Load().point, 60);
    s.Load(0);
    EXPECT_EQ(s.Label(), "My Lucky Coin : 60");
    // The component's own copy must match as well as the label: 40 + 10 in the scene + 10 outside
    // it = 60.
    EXPECT_EQ(s.data->point, 60);
}

TEST(PlayerStateDailyReward, TheButtonsClaimIsTheSavedStatesAndPaysOncePerDay) {
    TwoScenes s;
    s.Load(0);
    auto& state = PlayerState::Of(s.scene.engine());
    // Taken before the claim; the clock stands still, so the claim's date must equal it exactly.
    const int64_t now = state.NowLocalTicks();
    ASSERT_EQ(state.DailyRewardDueAfter(), INT64_MIN) << "no claim stored: due at once";
    // Later checks count from this balance, so they hold whatever the scene's start left in it.
    const int before = state.Load().point;

    s.data->TakeDailyReward();
    // DailyRewardAmount(100) is 150, from the scene's rewardPrice of 100; the checks below use
    // that number.
    EXPECT_EQ(state.Load().point, before + PlayerState::DailyRewardAmount(100));
    EXPECT_EQ(state.DailyRewardDueAfter(), now + kDay);
    EXPECT_EQ(state.GetLastCheckDate(), now);

    s.data->TakeDailyReward();  // within the day: nothing
    EXPECT_EQ(state.Load().point, before + 150);

    // A day later, a claim written outside the scene counts for the button too: it pays
    // nothing more.
    s.scene.clock().utcTicks = kNow + kDay + 1;
    // The clock is now one tick past now + kDay, so this claim pays 150 and brings the total to
    // before + 300. It also moves the stored date, which the button must read: going by a date of
    // its own, it would pay again and reach before + 450.
    state.ClaimDailyReward(150, std::nullopt);
    s.data->TakeDailyReward();
    EXPECT_EQ(state.Load().point, before + 300);
}

TEST(PlayerStateDailyReward, AClaimDateThatCannotBeReadPaysAtOnce) {
    auto engine = EngineWith(platform::MakeMemoryStore());
    // Text that is no date gives the same INT64_MIN as no claim at all, so a damaged entry cannot
    // hold the reward back.
    engine->store().SetString("DailyCheckTime", "yesterday");
    EXPECT_EQ(PlayerState::Of(*engine).DailyRewardDueAfter(), INT64_MIN);
}

TEST(PlayerStateDailyReward, TheStartUpRewardRefillsTheMiniGameAndDatesThePlay) {
    auto engine = EngineWith(platform::MakeMemoryStore());
    auto& state = PlayerState::Of(*engine);
    // An empty store allows no mini game, so the change seen after the payment comes from the
    // payment.
    EXPECT_FALSE(state.MiniGameAllowed());
    state.PayStartUpReward(150, 0);
    EXPECT_TRUE(state.MiniGameAllowed());
    EXPECT_EQ(state.Load().point, 150);
    EXPECT_EQ(state.Load().miniGameHP, 5);
    // The play date equals the present moment because the clock has not moved since the payment.
    EXPECT_EQ(state.GetLastPlayDate(), state.NowLocalTicks());
    EXPECT_FALSE(state.StartUpRewardDue()) << "just played";
}

}  // namespace
