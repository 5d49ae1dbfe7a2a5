// Recommended numbers: the pick draws seven distinct numbers of the pool, a pool too
// small to finish a pick is refused before anything is charged, and the rate's format.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "game/ads/AdmobManager.h"
#include "game/data/DataManager.h"
#include "game/draw/ModeSelect.h"
#include "game/numbers/RecommendNumbers.h"
#include "tests/numbers/MiniScene.h"

namespace {

using testing_scene::MakeLabel;
using testing_scene::TextOf;

// Builds a small scene with the point store, the message box and the recommendation button, then
// drives purchases through ChoiceRecommendNumbers. A test sets the pool with PoolOf and the points
// with Balance, makes the call, and reads the outcome from the store, the chosen numbers, the
// labels and the two panels. GoogleTest makes a new fixture for each test, so no balance or pick
// carries over.
class Recommend : public ::testing::Test {
  protected:
    explicit Recommend(const std::string& language = "English")
        : scene_(
              [this](platform::Engine& e) {
                  platform::Object* game = e.CreateObject("GameManager");
                  data_ = game->AddComponent<game::DataManager>();
                  game->AddComponent<game::ModeSelect>()->mode = "sel6in45";
                  auto* admob = e.CreateObject("AdmobManager")->AddComponent<game::AdmobManager>();
                  admob->debugMessageBox = e.CreateObject("DebugMessageBox");
                  admob->debugMessage = toast_ = MakeLabel(e, "DebugMessage");
                  pick_ = e.CreateObject("RecommendButton")->AddComponent<game::RecommendNumbers>();
                  pick_->RecommendShopUI = e.CreateObject("RecommendShopUI");
                  pick_->RecommendReportUI = e.CreateObject("RecommendReport");
                  for (int k = 1; k <= 6; ++k)
                      pick_->recommendText.push_back(
                          MakeLabel(e, "RecommendNumber" + std::to_string(k)));
                  pick_->recommendRateText = MakeLabel(e, "RecommendRate");
              },
              language) {
        // The builder fills data_, pick_ and toast_ through `this`. Those members are declared
        // after scene_, so their nullptr initializers run once scene_ is constructed; loading
        // belongs here in the body, where the pointers it sets are kept.
        scene_.Load();
        data_->langaugeCode = language == "Korean" ? "kor" : "eng";
    }
    // Only the given numbers pass the thresholds.
    void PoolOf(std::initializer_list<int> numbers) {
        // Number n lives at index n - 1, so 45 goes to index 44, and 0 marks a number as out. An
        // empty list leaves no number in the pool.
        for (int& v : pick_->recommendBaseNumbers) v = 0;
        for (int n : numbers) pick_->recommendBaseNumbers[n - 1] = n;
    }
    void Balance(int points) {
        scene_.store().SetInt("Point", points);
        data_->UpdateUI();
    }
    // A set drops duplicates, so a size of 7 proves the seven numbers distinct. Order is lost, and
    // an array still all zero gives {0}.
    std::set<int> Chosen() const { return {pick_->recommendNumbers, pick_->recommendNumbers + 7}; }
    testing_scene::MiniScene scene_;
    game::DataManager* data_ = nullptr;
    game::RecommendNumbers* pick_ = nullptr;
    platform::Object* toast_ = nullptr;
};

// With seven candidates for seven places only one set is possible, so the expected result holds
// whatever the random draw does.
TEST_F(Recommend, APoolOfExactlySevenGivesAllSevenOnceEach) {
    PoolOf({3, 9, 14, 22, 30, 41, 45});
    Balance(50);
    pick_->ChoiceRecommendNumbers();
    EXPECT_EQ(Chosen(), (std::set<int>{3, 9, 14, 22, 30, 41, 45}));
    EXPECT_EQ(scene_.store().GetInt("Point", -1), 0);
    EXPECT_EQ(TextOf(toast_), "POINT -50");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(TextOf(pick_->recommendText[k]), std::to_string(pick_->recommendNumbers[k]));
}

TEST_F(Recommend, EveryPickIsSevenDistinctPoolNumbersAndEachPurchaseIsCharged) {
    const std::set<int> pool = {1, 2, 5, 8, 13, 21, 34, 40, 44, 45};
    PoolOf({1, 2, 5, 8, 13, 21, 34, 40, 44, 45});
    // Exactly forty purchases at 50 points: 2000 at the start, 1950 after the first, 0 after the
    // last.
    Balance(50 * 40);
    for (int purchase = 1; purchase <= 40; ++purchase) {
        pick_->ChoiceRecommendNumbers();
        std::set<int> chosen = Chosen();
        ASSERT_EQ(chosen.size(), 7u) << "purchase " << purchase;
        for (int n : chosen) EXPECT_TRUE(pool.count(n)) << n << " is not in the pool";
        EXPECT_EQ(scene_.store().GetInt("Point", -1), 50 * (40 - purchase));
    }
}

TEST_F(Recommend, APoolOfSixIsRefusedWithoutChargingOrOpeningTheShop) {
    PoolOf({3, 9, 14, 22, 30, 41});
    // 80 points cover the price of 50, so only the pool can be the reason for the refusal.
    Balance(80);
    // A pick from six numbers would never end: tried first in a child process that a
    // watchdog stops, so a missing refusal fails in seconds instead of hanging the suite.
    ASSERT_EXIT(
        {
            alarm(5);
            pick_->ChoiceRecommendNumbers();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << "a purchase from a pool of six did not return";
    // The child's pick left this process's memory unchanged, so the call is repeated here for the
    // checks below. ASSERT_EXIT leaves the test if the child was stopped, so this line is not
    // reached then.
    pick_->ChoiceRecommendNumbers();
    EXPECT_EQ(scene_.store().GetInt("Point", -1), 80);
    EXPECT_EQ(Chosen(), (std::set<int>{0}));
    EXPECT_FALSE(pick_->RecommendReportUI->activeSelf());
    EXPECT_FALSE(pick_->RecommendShopUI->activeSelf());
    EXPECT_EQ(TextOf(toast_), pick_->poolTooSmallEng);
}

TEST_F(Recommend, NotEnoughPointsOpensTheShopAndKeepsThePreviousNumbers) {
    PoolOf({3, 9, 14, 22, 30, 41, 45});
    Balance(50);
    pick_->ChoiceRecommendNumbers();
    std::set<int> first = Chosen();
    // Closed first, so that the report being inactive below shows the refused purchase did not
    // open it again.
    pick_->CloseRecommendReportUI();
    pick_->ChoiceRecommendNumbers();  // balance 0 now
    EXPECT_TRUE(pick_->RecommendShopUI->activeSelf());
    EXPECT_FALSE(pick_->RecommendReportUI->activeSelf());
    EXPECT_EQ(Chosen(), first);
    EXPECT_EQ(scene_.store().GetInt("Point", -1), 0);
}

class RecommendInKorean : public Recommend {
  protected:
    // TEST_F constructs its fixture without arguments, so another language needs a subclass.
    RecommendInKorean() : Recommend("Korean") {}
};

TEST_F(RecommendInKorean, TheRefusalIsKorean) {
    PoolOf({});
    Balance(500);
    pick_->ChoiceRecommendNumbers();
    EXPECT_EQ(TextOf(toast_), pick_->poolTooSmallKor);
    EXPECT_EQ(scene_.store().GetInt("Point", -1), 500);
}

TEST(RecommendRate, IsWrittenWithTwoDecimalsAndThePercentSign) {
    struct Case {
        float rate;
        const char* text;
    };
    // The cases cover rounding as well as padding: 0.006 goes up to 0.01, and 12.999 carries into
    // 13.00. A minus sign is kept, while positive rates get no plus.
    for (const Case& c : {Case{4.5f, "4.50%"}, Case{-1.234f, "-1.23%"}, Case{0.0f, "0.00%"},
                          Case{0.006f, "0.01%"}, Case{12.999f, "13.00%"}})
        EXPECT_EQ(game::FormatRatePercent(c.rate), c.text) << c.rate;
}

}  // namespace
