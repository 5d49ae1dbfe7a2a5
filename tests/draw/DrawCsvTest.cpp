// The draw command reads back the draws it wrote with --csv, for a report without playing.
#include <gtest/gtest.h>

#include <sstream>

#include "app/DrawCommand.h"

namespace app {
namespace {

// Seed and restarts are derived from the index, so index 2 gives seed 1002 and 2 restarts, and a
// row read into the wrong place shows in those fields too. The two times are the same for each
// draw built here.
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
    // CsvHeader and CsvLine return their text without a line end, so the newlines are added here.
    std::stringstream file;
    file << CsvHeader() << "\n";
    for (const auto& d : written) file << CsvLine("sel6in45", d) << "\n";
    // The mode goes in empty, which leaves the reader free to take it from the rows; it must come
    // back as the mode given to CsvLine.
    std::string mode, error;
    std::vector<NumberedDraw> read;
    ASSERT_TRUE(ReadCsvDraws(file, mode, read, error)) << error;
    EXPECT_EQ(mode, "sel6in45");
    // This must stop the test on a mismatch, because the loop below indexes three elements.
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i].index, written[i].index);
        EXPECT_EQ(read[i].seed, written[i].seed);
        EXPECT_EQ(read[i].result.numbers, written[i].result.numbers) << i;  // the bonus last
        EXPECT_EQ(read[i].result.rate, written[i].result.rate);
        EXPECT_EQ(read[i].result.completed, written[i].result.completed);
        EXPECT_EQ(read[i].result.restarts, written[i].result.restarts);
        // The time passes through decimal text, so it is compared within a tolerance.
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
    // With the mode left at sel5in90, the garbage could be refused for its mode alone; emptied, it
    // has to fail as a row.
    mode.clear();
    std::stringstream garbage("not,a,draw\n");
    EXPECT_FALSE(ReadCsvDraws(garbage, mode, read, error));
}

TEST(DrawCsv, RefusesABadFieldNamingItsLineAndColumn) {
    // Ten columns: draw, seed, mode, numbers, bonus, rate, game_s, wall_s, restarts, status. The
    // bad rows below start from these values and spoil a field or cut the row short. Seed
    // 4294967296, for example, is 2^32, one more than a uint32_t holds.
    const std::string good = "0,17,sel6in45,3 14 15 9 26 5,35,0.84 %,27.500,0.2500,0,completed";
    const struct {
        const char* line;
        // Only a fragment of the expected message, so the wording around it may change freely.
        const char* says;
    } cases[] = {
        {"xyz,17,sel6in45,3 14 15 9 26 5,35,0.84 %,27.5,0.25,0,completed", "column 1 (draw)"},
        {"-1,17,sel6in45,3 14 15 9 26 5,35,0.84 %,27.5,0.25,0,completed", "column 1 (draw)"},
        {"0,xyz,sel6in45,3 14 15 9 26 5,35,0.84 %,27.5,0.25,0,completed", "column 2 (seed)"},
        {"0,4294967296,sel6in45,3 14 15 9 26 5,35,0.84 %,27.5,0.25,0,completed", "column 2 (seed)"},
        {"0,17,sel6in45,9999 -5 abc,35,0.84 %,27.5,0.25,0,completed", "column 4 (numbers)"},
        {"0,17,sel6in45,3 14 15 9 26 46,35,0.84 %,27.5,0.25,0,completed", "column 4 (numbers)"},
        {"0,17,sel6in45,3 14 15 9 26,35,0.84 %,27.5,0.25,0,completed", "holds 5 numbers, not 6"},
        {"0,17,sel6in45,3 14 15 9 26 5 8,35,0.84 %,27.5,0.25,0,completed", "not 6"},
        {"0,17,sel6in45,3  14 15 9 26 5,35,0.84 %,27.5,0.25,0,completed", "column 4 (numbers)"},
        {"0,17,sel6in45,3 14 15 9 26 3,35,0.84 %,27.5,0.25,0,completed", "a number twice"},
        {"0,17,sel6in45,3 14 15 9 26 5,,0.84 %,27.5,0.25,0,completed", "column 5 (bonus)"},
        {"0,17,sel6in45,3 14 15 9 26 5,14,0.84 %,27.5,0.25,0,completed", "one of the draw's"},
        {"0,17,sel6in45,3 14 15 9 26 5,35,0.84 %,nan,0.25,0,completed", "column 7 (game_s)"},
        {"0,17,sel6in45,3 14 15 9 26 5,35,0.84 %,-1,0.25,0,completed", "column 7 (game_s)"},
        {"0,17,sel6in45,3 14 15 9 26 5,35,0.84 %,27.5,inf,0,completed", "column 8 (wall_s)"},
        {"0,17,sel6in45,3 14 15 9 26 5,35,0.84 %,27.5,0.25,99999999999,completed",
         "column 9 (restarts)"},
        {"0,17,sel6in45,3 14 15 9 26 5,35,0.84 %,27.5,0.25,0,done", "column 10 (status)"},
        {"0,17,sel6in45,3 14 15 9 26 5,35,,120.0,0.25,0,stuck", "column 4 (numbers)"},
        {"0,17,bogus,3 14 15 9 26 5,35,0.84 %,27.5,0.25,0,completed", "column 3 (mode)"},
        {"0,17,sel6in45,3 14 15 9 26 5,35,0.84 %,27.5", "has 7 columns"},
    };
    for (const auto& c : cases) {
        std::stringstream file(CsvHeader() + "\n" + good + "\n" + c.line + "\n");
        // Declared afresh for each case, so no mode or rows carry over from the one before.
        std::string mode, error;
        std::vector<NumberedDraw> read;
        EXPECT_FALSE(ReadCsvDraws(file, mode, read, error)) << c.line;
        EXPECT_NE(error.find("line 3"), std::string::npos) << c.line << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
    }
    // A mode without a bonus has none.
    std::stringstream noBonus("0,17,sel5in90,3 14 15 9 26,35,0.84 %,27.5,0.25,0,completed\n");
    std::string mode, error;
    std::vector<NumberedDraw> read;
    EXPECT_FALSE(ReadCsvDraws(noBonus, mode, read, error));
    EXPECT_NE(error.find("line 1, column 5 (bonus)"), std::string::npos) << error;
    // The good line itself, a stuck draw without numbers, and a column added later are read.
    std::stringstream file(good + "\n1,18,sel6in45,,,,120.000,0.3,2,stuck\n" + good + ",later\n");
    // The refused sel5in90 call used these same variables. A mode left from it would clash with
    // the sel6in45 rows, and leftover rows would upset the count.
    mode.clear();
    read.clear();
    EXPECT_TRUE(ReadCsvDraws(file, mode, read, error)) << error;
    // The good row appears twice, so index 0 does too, and the reader still returns all three
    // rows. Refusing a repeated index falls to MergeDraws, tested below.
    EXPECT_EQ(read.size(), 3u);
}

// Builds one shard. Its draws share the same numbers and rate and differ only in what Draw derives
// from the index.
std::vector<NumberedDraw> Indexed(std::initializer_list<int> indices) {
    std::vector<NumberedDraw> draws;
    for (int i : indices) draws.push_back(Draw(i, {1, 2, 3, 4, 5, 6, 7}, "1.00 %", true));
    return draws;
}

TEST(DrawCsv, MergesFilesByIndexAndRefusesDuplicatesAndGaps) {
    std::vector<NumberedDraw> merged;
    std::string error;
    // Interleaved shards, given in any order, come back in the order of the whole run.
    ASSERT_TRUE(MergeDraws({"b", "a"}, {Indexed({1, 3}), Indexed({0, 2, 4})}, merged, error))
        << error;
    std::vector<int> order;
    for (const auto& d : merged) order.push_back(d.index);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    // Index 1 was the first draw of b, and its seed of 1000 + 1 shows that the whole record moved,
    // not just the index.
    EXPECT_EQ(merged[1].seed, 1001u);  // each draw keeps its own fields

    // Names and parts pair up by position. In the third case draws 0 and 2 also clash, but the
    // message must name the repeated file instead. In the last, 0, 3, 6 and 1, 4, 7 leave both 2
    // and 5 missing, and the lowest gap is the one named.
    const struct {
        std::vector<std::string> names;
        std::vector<std::vector<NumberedDraw>> parts;
        const char* says;
    } refused[] = {
        {{"a", "b"}, {Indexed({0, 2}), Indexed({1, 2})}, "draw 2 is in both a and b"},
        {{"a"}, {Indexed({0, 1, 1})}, "draw 1 comes twice in a"},
        {{"a", "a"}, {Indexed({0, 2}), Indexed({0, 2})}, "a is given twice"},
        {{"a", "b"}, {Indexed({0, 3, 6}), Indexed({1, 4, 7})}, "draw 2 is in none"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(MergeDraws(c.names, c.parts, merged, error)) << c.says;
        // The error string is shared by all the cases, but each expects a different text, so a
        // message left from an earlier case cannot satisfy this check.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // One file alone may be one shard of a run: its gaps are the other shards' draws.
    EXPECT_TRUE(MergeDraws({"a"}, {Indexed({0, 3, 6})}, merged, error)) << error;
}

}  // namespace
}  // namespace app
