// `draw --from I` replays draws of a run alone, so a stuck draw can be studied by itself:
// each replayed draw equals the same draw played inside the whole run, in one process
// after the draws before it, or in workers.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/DrawCommand.h"

namespace app {
namespace {

// The draws the command prints with --csv.
std::vector<NumberedDraw> Play(const std::string& options) {
    std::string command =
        std::string(LOTTO_BINARY) + " draw --mode sel6in45 --csv " + options + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    std::istringstream in(out);
    std::string mode, error;
    std::vector<NumberedDraw> draws;
    EXPECT_TRUE(ReadCsvDraws(in, mode, draws, error)) << error;
    return draws;
}

// Everything but the wall time, which no two runs share.
void ExpectSameDraw(const NumberedDraw& replayed, const NumberedDraw& inRun) {
    EXPECT_EQ(replayed.index, inRun.index);
    EXPECT_EQ(replayed.seed, inRun.seed) << replayed.index;
    EXPECT_EQ(replayed.result.numbers, inRun.result.numbers) << replayed.index;
    EXPECT_EQ(replayed.result.rate, inRun.result.rate) << replayed.index;
    EXPECT_EQ(replayed.result.gameSeconds, inRun.result.gameSeconds) << replayed.index;
    EXPECT_EQ(replayed.result.restarts, inRun.result.restarts) << replayed.index;
    EXPECT_EQ(replayed.result.completed, inRun.result.completed) << replayed.index;
}

TEST(DrawReplay, ADrawReplayedAloneEqualsTheSameDrawInTheWholeRun) {
    const auto whole = Play("--seed 77 --draws 5 --jobs 1");
    ASSERT_EQ(whole.size(), 5u);
    for (int i : {1, 4}) {
        const auto alone = Play("--seed 77 --from " + std::to_string(i) + " --draws 1");
        ASSERT_EQ(alone.size(), 1u) << i;
        ExpectSameDraw(alone[0], whole[static_cast<size_t>(i)]);
    }
    const auto tail = Play("--seed 77 --from 2 --draws 3 --jobs 2");
    ASSERT_EQ(tail.size(), 3u);
    for (size_t k = 0; k < tail.size(); ++k) ExpectSameDraw(tail[k], whole[k + 2]);
    // The numbers differ from draw to draw: the replay did not play one draw three times.
    EXPECT_NE(whole[2].result.numbers, whole[3].result.numbers);
}

TEST(DrawReplay, TheFirstDrawIsAnIndexOfAtLeastZero) {
    DrawOptions o;
    std::string error;
    ASSERT_TRUE(
        ParseDrawOptions({"--mode", "sel5in90", "--from", "9893", "--draws", "1"}, o, error))
        << error;
    EXPECT_EQ(o.from, 9893);
    EXPECT_EQ(o.draws, 1);
    for (const char* bad : {"-1", "x", "1.5"}) {
        DrawOptions refused;
        EXPECT_FALSE(ParseDrawOptions({"--mode", "sel6in45", "--from", bad}, refused, error))
            << bad;
        EXPECT_NE(error.find("--from"), std::string::npos) << error;
    }
    DrawOptions missing;
    EXPECT_FALSE(ParseDrawOptions({"--mode", "sel6in45", "--from"}, missing, error));
}

}  // namespace
}  // namespace app
