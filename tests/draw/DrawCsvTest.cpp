// The draw command reads back the draws it wrote with --csv, for a report without playing.
#include <gtest/gtest.h>

#include <sstream>

#include "app/DrawCommand.h"

namespace app {
namespace {

// The seed and the restarts follow from the index, so draw 2 has seed 1002 and 2 restarts, and a
// reader that mixed up rows would be noticed. The two times are the same for every draw.
NumberedDraw Draw(int index, std::vector<int> numbers, std::string rate, bool completed) {
    NumberedDraw d;
    d.index = index;
    d.seed = 1000u + static_cast<uint32_t>(index);
    d.result.numbers = std::move(numbers);
    d.result.rate = std::move(rate);
    d.result.gameSeconds = 27.5;
    d.result.wallSeconds = 0.25;
    d.result.restarts = index;
    d.result.completed = completed;
    return d;
}

TEST(DrawCsv, ReadsBackWhatItWrote) {
    // A rate with a group separator is quoted; a stuck draw has no numbers.
    const NumberedDraw written[] = {Draw(0, {3, 14, 15, 9, 26, 5, 35}, "1,234.50 %", true),
                                    Draw(1, {}, "", false),
                                    Draw(2, {1, 2, 3, 4, 5, 6, 7}, "0.84 %", true)};
    std::stringstream file;
    file << CsvHeader() << "\n";
    for (const auto& d : written) file << CsvLine("sel6in45", d) << "\n";
    // An empty mode lets the reader take the mode from the file, where a filled one is a demand
    // the lines must meet.
    std::string mode, error;
    std::vector<NumberedDraw> read;
    ASSERT_TRUE(ReadCsvDraws(file, mode, read, error)) << error;
    EXPECT_EQ(mode, "sel6in45");
    // Four lines were written, so the header must not count as a draw, and the stuck draw must not
    // be dropped.
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i].index, written[i].index);
        EXPECT_EQ(read[i].seed, written[i].seed);
        EXPECT_EQ(read[i].result.numbers, written[i].result.numbers) << i;  // the bonus last
        EXPECT_EQ(read[i].result.rate, written[i].result.rate);
        EXPECT_EQ(read[i].result.completed, written[i].result.completed);
        EXPECT_EQ(read[i].result.restarts, written[i].result.restarts);
        EXPECT_NEAR(read[i].result.gameSeconds, 27.5, 1e-9);
    }
}

TEST(DrawCsv, RefusesDrawsOfAnotherModeOrNoDrawAtAll) {
    std::string error;
    std::vector<NumberedDraw> read;
    std::string mode = "sel5in90";
    std::stringstream other(CsvLine("sel5in60", Draw(0, {1, 2, 3, 4, 5}, "1.00 %", true)));
    EXPECT_FALSE(ReadCsvDraws(other, mode, read, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    // Cleared so that the next text is refused for holding no draw, not for a mode that differs.
    mode.clear();
    std::stringstream garbage("not,a,draw\n");
    EXPECT_FALSE(ReadCsvDraws(garbage, mode, read, error));
}

}  // namespace
}  // namespace app
