// Checks that the shipped draw tables keep the shape the game relies on and still agree
// with the draw history in tools/data they are derived from.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/CSVReader.h"
#include "platform/core/Resources.h"

namespace {

using game::CSVReader;
using game::CsvRow;

constexpr const char* kDrawTable = "Lotto_DB";
constexpr const char* kFrequencyTable = "Lotto_excel";
const std::array<std::string, 7> kDrawColumns = {"number1", "number2", "number3", "number4",
                                                 "number5", "number6", "number7"};
const std::array<std::string, 7> kHistoryColumns = {"n1", "n2", "n3", "n4", "n5", "n6", "bonus"};

std::string ReadHistoryText() {
    std::ifstream in(std::string(LOTTO_TEST_DIR) + "/../tools/data/lotto645-draws.csv",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// round -> its seven numbers, the six winning ones first, as a table row gives them.
using Numbers = std::array<int, 7>;

Numbers NumbersOf(const CsvRow& row, const std::string& table, std::size_t index,
                  const std::array<std::string, 7>& columns) {
    Numbers numbers{};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        numbers[i] = CSVReader::RequireInt(row, table, index, columns[i]);
    }
    return numbers;
}

// How often each number was among the winning six of the given draws.
std::map<int, int> CountWins(const std::vector<Numbers>& draws) {
    std::map<int, int> counts;
    for (const Numbers& draw : draws) {
        for (std::size_t i = 0; i < 6; ++i) ++counts[draw[i]];
    }
    return counts;
}

class ShippedTables : public testing::Test {
  protected:
    // The shipped tables, not a fixture folder another test may have pointed at.
    static void SetUpTestSuite() {
        previousAssets_ = platform::Resources::AssetDirectory();
        platform::Resources::SetAssetDirectory(LOTTO_ASSET_DIR);
        draws_ = CSVReader::Read(kDrawTable);
        frequencies_ = CSVReader::Read(kFrequencyTable);
        // Each suite deriving from this one loads again, so start from nothing.
        history_.clear();
        historyRounds_.clear();
        std::vector<CsvRow> history = CSVReader::Parse(ReadHistoryText());
        for (std::size_t i = 0; i < history.size(); ++i) {
            history_.push_back(NumbersOf(history[i], "history", i, kHistoryColumns));
            historyRounds_.push_back(CSVReader::RequireInt(history[i], "history", i, "round"));
        }
    }
    static void TearDownTestSuite() { platform::Resources::SetAssetDirectory(previousAssets_); }

    void SetUp() override {
        ASSERT_FALSE(history_.empty()) << "tools/data/lotto645-draws.csv is missing or empty";
    }

    // The newest `count` draws as the draw table lists them, newest first.
    static std::vector<Numbers> NewestDraws(std::size_t count) {
        std::vector<Numbers> newest;
        for (std::size_t i = 0; i < count; ++i) {
            newest.push_back(NumbersOf(draws_[i], kDrawTable, i, kDrawColumns));
        }
        return newest;
    }

    static inline std::string previousAssets_;
    static inline std::vector<CsvRow> draws_;
    static inline std::vector<CsvRow> frequencies_;
    static inline std::vector<Numbers> history_;  // oldest first
    static inline std::vector<int> historyRounds_;
};

TEST_F(ShippedTables, HistoryIsTheCompleteRecord) {
    EXPECT_EQ(historyRounds_.front(), 1);
    EXPECT_EQ(historyRounds_.back(), static_cast<int>(history_.size()));
}

TEST_F(ShippedTables, DrawTableListsTheNewest999DrawsNewestFirst) {
    CSVReader::RequireAtMostRows(draws_, kDrawTable, 999);
    ASSERT_EQ(draws_.size(), 999u);
    const int newest = historyRounds_.back();
    for (std::size_t i = 0; i < draws_.size(); ++i) {
        SCOPED_TRACE("data row " + std::to_string(i));
        const int round = CSVReader::RequireInt(draws_[i], kDrawTable, i, "round");
        ASSERT_EQ(round, newest - static_cast<int>(i));
        const Numbers numbers = NumbersOf(draws_[i], kDrawTable, i, kDrawColumns);
        for (int n : numbers) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 45);
        }
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 7u);
        EXPECT_EQ(numbers, history_[static_cast<std::size_t>(round - 1)]);
    }
}

TEST_F(ShippedTables, FrequencyTableHasOneRowPerNumberInOrder) {
    ASSERT_EQ(frequencies_.size(), 45u);
    for (std::size_t i = 0; i < frequencies_.size(); ++i) {
        EXPECT_EQ(CSVReader::RequireInt(frequencies_[i], kFrequencyTable, i, "num"),
                  static_cast<int>(i) + 1);
    }
}

struct Window {
    const char* name;
    std::string countColumn;
    std::string rateColumn;
    std::size_t draws;  // 0: the whole history
};

void PrintTo(const Window& window, std::ostream* os) {
    *os << window.name;
}

class FrequencyWindow : public ShippedTables, public testing::WithParamInterface<Window> {};

// Counts are recounted independently: the whole history from the tool's input, the short
// windows from the draw table's newest rows.
TEST_P(FrequencyWindow, CountsAndRatesMatchTheDraws) {
    const Window& window = GetParam();
    const std::size_t drawCount = window.draws == 0 ? history_.size() : window.draws;
    const std::map<int, int> expected =
        CountWins(window.draws == 0 ? history_ : NewestDraws(window.draws));
    int total = 0;
    for (std::size_t i = 0; i < frequencies_.size(); ++i) {
        const CsvRow& row = frequencies_[i];
        const int num = CSVReader::RequireInt(row, kFrequencyTable, i, "num");
        const int count = CSVReader::RequireInt(row, kFrequencyTable, i, window.countColumn);
        const float rate = CSVReader::RequireFloat(row, kFrequencyTable, i, window.rateColumn);
        SCOPED_TRACE("num " + std::to_string(num));
        EXPECT_EQ(count, expected.contains(num) ? expected.at(num) : 0);
        // Written with two decimals, so within half a hundredth of the exact percentage.
        EXPECT_NEAR(rate, 100.0 * count / (6.0 * static_cast<double>(drawCount)), 0.0051);
        total += count;
    }
    EXPECT_EQ(total, 6 * static_cast<int>(drawCount));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FrequencyWindow,
    testing::Values(Window{"AllDraws", "choiceCount", "choiceRate", 0},
                    Window{"FiveWeeks", "choiceCount_5weeks", "choiceRate_5weeks", 5},
                    Window{"TenWeeks", "choiceCount_10weeks", "choiceRate_10weeks", 10}),
    [](const testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

}  // namespace
