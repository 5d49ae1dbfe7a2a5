// The list view's paging stays within its positions, and a scene value that would read
// past the 45 numbers with statistics is brought back within them.
#include <gtest/gtest.h>

#include "game/data/DataManager.h"
#include "game/draw/BallSetting.h"
#include "game/numbers/BallSettingList.h"
#include "tests/numbers/MiniScene.h"

namespace {

using testing_scene::MakeLabel;
using testing_scene::TextOf;

// A scene with one list view over one flag store, loaded on construction, so a test can read the
// first shown label at once. The limit and the start position are set in the builder, before the
// first frame runs.
struct ListScene {
    explicit ListScene(int listMax, int startAt)
        : scene([this, listMax, startAt](platform::Engine& e) {
              e.CreateObject("GameManager")->AddComponent<game::DataManager>();
              flags = e.CreateObject("BallManager")->AddComponent<game::BallSetting>();
              list = e.CreateObject("BallSettingUI")->AddComponent<game::BallSettingList>();
              list->ballSetting = flags;
              list->ballListMax = listMax;
              list->currentBallNum = startAt;
              list->currentBallInfoText = MakeLabel(e, "BallInfoText");
              list->toggleUseText = MakeLabel(e, "BallUseMark");
          }) {
        // Loading waits for the constructor body because the builder fills flags and list. Run any
        // earlier, its pointers would be overwritten by the nullptr initializers of the members
        // declared after scene.
        scene.Load();
    }
    testing_scene::MiniScene scene;
    game::BallSetting* flags = nullptr;
    game::BallSettingList* list = nullptr;
};

// Positions count from 0 and ball numbers from 1, so position 44 shows number 45. Checking that 44
// is still used catches a flag switched off one place too low.
TEST(BallSettingList, NextAtTheLastNumberStaysAndItsFlagCanBeSwitchedOff) {
    ListScene s(45, 44);
    s.list->OnClickButtonListNext();
    EXPECT_EQ(TextOf(s.list->currentBallInfoText), "Ball Number 45");
    s.list->SetBall();
    EXPECT_FALSE(s.flags->IsUsed(45));
    EXPECT_TRUE(s.flags->IsUsed(44));
    EXPECT_EQ(TextOf(s.list->toggleUseText), "X");
}

TEST(BallSettingList, PositionsBeyondTheNumbersWithStatisticsAreBroughtWithinThem) {
    struct Case {
        int listMax, startAt;
        const char* shown;
    };
    for (const Case& c : {Case{90, 80, "Ball Number 45"}, Case{45, -4, "Ball Number 1"},
                          Case{0, 3, "Ball Number 4"}, Case{10, 30, "Ball Number 10"}}) {
        ListScene s(c.listMax, c.startAt);
        EXPECT_EQ(TextOf(s.list->currentBallInfoText), c.shown)
            << "ballListMax " << c.listMax << ", currentBallNum " << c.startAt;
        // Sixty presses are more than the 45 positions, so each case runs into its end whatever
        // its start.
        for (int i = 0; i < 60; ++i) s.list->OnClickButtonListNext();
        EXPECT_LE(s.list->currentBallNum, 44);
    }
}

}  // namespace
