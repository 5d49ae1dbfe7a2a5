// The device clock's text forms: a moment as --clock takes it, and as the log writes it.
#include <gtest/gtest.h>

#include <string>

#include "platform/device/DeviceClock.h"

namespace {

TEST(DeviceClock, AMomentIsWrittenWithFourDigitsOfYearAndReadsBackAsItself) {
    for (const char* iso : {"0001-01-01T00:00:00Z", "0389-12-23T10:00:00Z", "0999-12-31T23:59:59Z",
                            "2026-12-23T10:00:00Z", "9999-12-31T23:59:59Z"}) {
        platform::DeviceMoment moment;
        ASSERT_TRUE(platform::ParseIsoMoment(iso, moment)) << iso;
        std::string written = platform::FormatLocalTicks(moment.utcTicks);
        EXPECT_EQ(written, std::string(iso).substr(0, 10) + " " + std::string(iso).substr(11, 8));
        written[10] = 'T';
        platform::DeviceMoment again;
        EXPECT_TRUE(platform::ParseIsoMoment(written + "Z", again)) << written;
        EXPECT_EQ(again.utcTicks, moment.utcTicks) << written;
    }
}

// The clock counts from 0001-01-01 UTC up to the end of 9999: a moment whose instant falls
// outside, however well its text is formed, names no moment the game can hold or write back.
TEST(DeviceClock, AMomentOutsideTheYearsOneToNineThousandNineHundredNinetyNineIsRefused) {
    for (const char* iso : {"0000-01-01T00:00:00Z", "0000-01-01T00:00:00+09:00",
                            "0001-01-01T08:59:59+09:00", "9999-12-31T23:00:00-05:00"}) {
        platform::DeviceMoment moment;
        EXPECT_FALSE(platform::ParseIsoMoment(iso, moment)) << iso;
    }
    platform::DeviceMoment first;
    ASSERT_TRUE(platform::ParseIsoMoment("0001-01-01T09:00:00+09:00", first));
    EXPECT_EQ(first.utcTicks, 0);
}

}  // namespace
