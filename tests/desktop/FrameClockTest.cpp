// The real time a window frame hands the engine: the gap since the last frame, capped, and
// one ordinary frame after the window (a page's tab) was hidden, however long it was away.
#include <gtest/gtest.h>

#include "platform/desktop/FrameClock.h"

namespace {

using platform::FrameClock;

TEST(FrameClockTest, GivesTheGapBetweenFramesCappedAtAStall) {
    FrameClock clock;
    EXPECT_DOUBLE_EQ(clock.Tick(50.0), FrameClock::kFreshDelta);  // the first frame
    EXPECT_DOUBLE_EQ(clock.Tick(50.016), 50.016 - 50.0);
    EXPECT_DOUBLE_EQ(clock.Tick(50.05), 50.05 - 50.016);
    // A slow device's frames, 5 and 3 a second, count whole: the game stays on real time.
    EXPECT_DOUBLE_EQ(clock.Tick(50.25), 50.25 - 50.05);
    EXPECT_DOUBLE_EQ(clock.Tick(50.58), 50.58 - 50.25);
    EXPECT_DOUBLE_EQ(clock.Tick(53.0), FrameClock::kMaxDelta);  // a stall
    EXPECT_DOUBLE_EQ(FrameClock::kMaxDelta, 0.5);
    EXPECT_DOUBLE_EQ(clock.Tick(53.02), 53.02 - 53.0);
    EXPECT_DOUBLE_EQ(clock.Tick(53.01), 0.0);  // a clock that stepped back gives no time
}

TEST(FrameClockTest, AfterARestartTheTimeAwayIsNotGiven) {
    FrameClock clock;
    clock.Tick(10.0);
    clock.Tick(10.016);
    clock.Restart();  // hidden: the frames stop, for a minute here
    EXPECT_DOUBLE_EQ(clock.Tick(70.0), FrameClock::kFreshDelta);
    EXPECT_DOUBLE_EQ(clock.Tick(70.02), 70.02 - 70.0);
    // Hidden and shown again between two frames, with no frame while away.
    clock.Restart();
    clock.Restart();
    EXPECT_DOUBLE_EQ(clock.Tick(70.05), FrameClock::kFreshDelta);
}

}  // namespace
