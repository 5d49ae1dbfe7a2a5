// The progress line is rewritten at most twice a second, on the clock it is given, and says
// what is done, how fast and how long is left.
#include <gtest/gtest.h>

#include <sstream>

#include "app/DrawProgress.h"

namespace app {
namespace {

// Sets only the two fields these tests vary; by default it is a draw that finished without a
// restart.
DrawResult Drawn(bool completed = true, int restarts = 0) {
    DrawResult r;
    r.completed = completed;
    r.restarts = restarts;
    return r;
}

TEST(DrawProgress, RewritesTheLineAtMostTwiceASecond) {
    double now = 100;
    std::ostringstream terminal;
    // The clock is a lambda that reads `now` by reference, so assigning to `now` moves time on
    // without any waiting.
    DrawProgress progress(10, &terminal, [&] { return now; });
    EXPECT_EQ(terminal.str(), "\r0/10 draws, 0 stuck, 0 restarts");
    now = 100.2;
    progress.Count(Drawn());
    now = 100.4;
    progress.Count(Drawn(false));
    progress.Tick();
    EXPECT_EQ(terminal.str(), "\r0/10 draws, 0 stuck, 0 restarts");  // not yet half a second
    now = 100.5;
    progress.Tick();
    // Both held-back draws are counted: 2 in 0.5 s is 4.00 draws/s, and the 8 left take 2 s. The
    // draw that did not complete counts as done and as stuck.
    EXPECT_EQ(terminal.str(),
              "\r0/10 draws, 0 stuck, 0 restarts"
              "\r2/10 draws, 4.00 draws/s, 2 s left, 1 stuck, 0 restarts");
    now = 102;
    for (int i = 0; i < 8; ++i) progress.Count(Drawn(true, 1));
    progress.Finish();
    // Ten draws in the 2 s since 100 make 5.00 draws/s. The text is searched for, as a Count at
    // 102 may write a line of its own first.
    EXPECT_NE(
        terminal.str().find("\r10/10 draws, 5.00 draws/s, done in 2 s, 1 stuck, 8 restarts\n"),
        std::string::npos)
        << terminal.str();
}

TEST(DrawProgress, BlanksWhatALongerLineLeftAndWritesNothingWithoutATerminal) {
    double now = 0;
    std::ostringstream terminal;
    DrawProgress progress(1000, &terminal, [&] { return now; });
    now = 1;
    progress.Count(Drawn());
    progress.Finish();
    const std::string shown = terminal.str();
    const size_t last = shown.rfind('\r'), before = shown.rfind('\r', last - 1);
    const std::string longer = shown.substr(before, last - before);
    // One draw a second leaves 999 s, which is 16 min 39 s.
    EXPECT_EQ(longer, "\r1/1000 draws, 1.00 draws/s, 16 min 39 s left, 0 stuck, 0 restarts");
    const std::string shorter = "\r1/1000 draws, 1.00 draws/s, done in 1 s, 0 stuck, 0 restarts";
    // The final line is 5 characters shorter, so 5 blanks must cover the old tail before the
    // newline.
    EXPECT_EQ(shown.substr(last),
              shorter + std::string(longer.size() - shorter.size(), ' ') + "\n");

    DrawProgress silent(2, nullptr, [&] { return now; });
    silent.Count(Drawn());
    silent.Finish();  // nothing to write to, and no crash
}

// Seconds are dropped once hours appear: 7500 s is 2 h and 300 s, so 05 min. A negative time
// counts as zero.
TEST(DrawProgress, SaysDurationsInTheirLargestUnits) {
    EXPECT_EQ(DrawProgress::Duration(0), "0 s");
    EXPECT_EQ(DrawProgress::Duration(59.4), "59 s");
    EXPECT_EQ(DrawProgress::Duration(187), "3 min 07 s");
    EXPECT_EQ(DrawProgress::Duration(7500), "2 h 05 min");
    EXPECT_EQ(DrawProgress::Duration(-5), "0 s");
}

}  // namespace
}  // namespace app
