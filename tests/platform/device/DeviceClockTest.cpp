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

}  // namespace
