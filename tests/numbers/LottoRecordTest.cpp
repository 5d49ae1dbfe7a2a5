// The latest official draw: a table of draws with a header only shows round 0 and zeros,
// and a table with more rows than the game keeps stops with a message naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/data/CSVReader.h"
#include "game/numbers/LottoRecord.h"
#include "game/numbers/WonNumbers.h"
#include "platform/core/Resources.h"
#include "tests/numbers/MiniScene.h"

namespace {

using testing_scene::MakeLabel;
using testing_scene::TextOf;

// Points the resources at a folder holding only the given "Lotto_DB" text.
class DrawTable : public ::testing::Test {
  protected:
    void SetUp() override {
        // The asset directory is one setting shared by the whole process, so the old value is kept
        // here for TearDown to put back; otherwise later tests would read this test's folder.
        previous_ = platform::Resources::AssetDirectory();
        // The test's name is part of the folder name, so two tests of this fixture never write to
        // the same table.
        dir_ = std::filesystem::temp_directory_path() /
               ("lotto-db-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "tables");
        platform::Resources::SetAssetDirectory(dir_.string());
    }
    void TearDown() override {
        // The old directory comes back before the folder is deleted, so the setting never names a
        // folder that is gone.
        platform::Resources::SetAssetDirectory(previous_);
        std::filesystem::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load reads it.
    void Write(const std::string& text) { std::ofstream(dir_ / "tables" / "Lotto_DB.csv") << text; }
    // The builder runs when the scene loads, not here: `won` stays null until Load, and the
    // caller's pointer, captured by reference, must still be alive then.
    static testing_scene::MiniScene SceneWithDisplay(game::WonNumbers*& won) {
        return testing_scene::MiniScene([&won](platform::Engine& e) {
            e.CreateObject("LottoRecord")->AddComponent<game::LottoRecord>();
            won = e.CreateObject("WonNumbersPanel")->AddComponent<game::WonNumbers>();
            won->commentTitle = MakeLabel(e, "WonNumbersTitle");
            for (int k = 1; k <= 7; ++k)
                won->wonNumbersView.push_back(MakeLabel(e, "WonNumber" + std::to_string(k)));
        });
    }
    std::string previous_;
    std::filesystem::path dir_;
};

TEST_F(DrawTable, AHeaderOnlyShowsRoundZeroAndZeros) {
    Write("round,number1,number2,number3,number4,number5,number6,number7\n");
    game::WonNumbers* won = nullptr;
    auto scene = SceneWithDisplay(won);
    scene.Load();
    EXPECT_EQ(TextOf(won->commentTitle), "Congratulation (0)");
    for (platform::Object* label : won->wonNumbersView) EXPECT_EQ(TextOf(label), "0");
}

TEST_F(DrawTable, AThousandRowsStopTheGameNamingTheTable) {
    std::string text = "round,number1,number2,number3,number4,number5,number6,number7\n";
    // Each row is well formed, with rounds running from 1000 down to 1, so only the row count can
    // be the reason for the refusal.
    for (int round = 1000; round >= 1; --round) text += std::to_string(round) + ",1,2,3,4,5,6,7\n";
    Write(text);
    game::WonNumbers* won = nullptr;
    auto scene = SceneWithDisplay(won);
    try {
        scene.Load();
        // Without this line a load that throws nothing would pass the test unnoticed.
        FAIL() << "a table of 1000 draws was accepted";
    } catch (const game::TableContractError& e) {
        EXPECT_NE(std::string(e.what()).find("Lotto_DB has 1000 data rows"), std::string::npos)
            << e.what();
    }
}

TEST_F(DrawTable, ANumberWrittenAsTextStopsTheGameNamingRowAndColumn) {
    Write(
        "round,number1,number2,number3,number4,number5,number6,number7\n"
        "12,1,2,3,4,5,6,7\n"
        "11,1,2,x,4,5,6,7\n");
    game::WonNumbers* won = nullptr;
    auto scene = SceneWithDisplay(won);
    try {
        scene.Load();
        FAIL() << "a draw number written as text was accepted";
    } catch (const game::TableContractError& e) {
        // Data rows count from 0 below the header: round 12 is row 0, and round 11, with its "x"
        // in the third number, is row 1.
        EXPECT_NE(std::string(e.what()).find("table Lotto_DB, data row 1: column number3"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
