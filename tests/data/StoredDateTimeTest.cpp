// The play clock's stored date format and the daily check built on it: the round trip,
// values decoded in other time zones (the system clock under TZ), the 86400 s boundary,
// daylight saving, and damaged values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "game/data/DataManager.h"
#include "game/data/StoredDateTime.h"
#include "platform/device/DeviceClock.h"
#include "tests/numbers/MiniScene.h"

namespace {

using game::StoredDateTime;
using platform::kTicksPerSecond;

constexpr int64_t kHour = 3600;

int64_t UtcTicks(const std::string& iso) {
    platform::DeviceMoment m;
    EXPECT_TRUE(platform::ParseIsoMoment(iso, m)) << iso;
    return m.utcTicks;
}

// Sets TZ for the process while the test runs, so the system clock uses that zone.
class ZoneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    std::optional<std::string> saved_;
};

TEST_F(ZoneTest, WritingAMomentAndReadingItBackGivesTheSameLocalTicks) {
    struct Case {
        const char* zone;
        const char* utc;
    };
    const Case cases[] = {
        {"Asia/Seoul", "2026-12-23T01:00:00Z"},          {"UTC", "2024-02-29T23:59:59Z"},
        {"America/New_York", "2026-07-04T16:30:00Z"},     // summer time
        {"America/New_York", "2026-01-15T16:30:00Z"},     // standard time
        {"Australia/Lord_Howe", "2026-10-04T15:00:00Z"},  // a half-hour shift
    };
    for (const Case& c : cases) {
        UseZone(c.zone);
        auto clock = platform::MakeSystemClock();
        int64_t utc = UtcTicks(c.utc) + 1234567;  // not on a whole second
        platform::DeviceMoment m{utc, clock->OffsetAt(utc)};
        std::string text = StoredDateTime::Encode(m.localTicks(), m.offsetSeconds);
        EXPECT_EQ(text.front(), '-') << "bit 63 marks a local date-time";
        EXPECT_EQ(StoredDateTime::DecodeToLocalTicks(text, *clock), m.localTicks())
            << c.zone << " " << c.utc;
    }
}

TEST_F(ZoneTest, MidnightOfNewYear2024UtcIsReadInTheDevicesLocalTime) {
    // Tick bits of 2024-01-01 00:00:00 UTC with bit 63 set, as decimal text.
    const std::string stored = "-8584975396854775808";
    const int64_t midnight = UtcTicks("2024-01-01T00:00:00Z");
    struct Case {
        const char* zone;
        int64_t offsetHours;
    };
    for (const Case& c : {Case{"Asia/Seoul", 9}, Case{"America/New_York", -5}, Case{"UTC", 0}}) {
        UseZone(c.zone);
        auto clock = platform::MakeSystemClock();
        EXPECT_EQ(StoredDateTime::DecodeToLocalTicks(stored, *clock),
                  midnight + c.offsetHours * kHour * kTicksPerSecond)
            << c.zone;
    }
}

TEST(StoredDateTime, AValueWithoutTheLocalMarkIsTakenAsLocalTicksUnchanged) {
    testing_scene::StillClock clock;
    EXPECT_EQ(StoredDateTime::DecodeToLocalTicks("638000000000000000", clock), 638000000000000000);
}

TEST(StoredDateTime, TextThatIsNotADecimalIntegerReadsAsAbsent) {
    testing_scene::StillClock clock;
    for (const char* text :
         {"", "yesterday", "12 ", " 12", "+12", "1.5", "0x10", "12a", "-", "99999999999999999999"})
        EXPECT_EQ(StoredDateTime::DecodeToLocalTicks(text, clock), std::nullopt) << text;
}

// The daily check at scene start, on a scene holding only the game state.
class DailyCheck : public ::testing::Test {
  protected:
    DailyCheck()
        : scene_([](platform::Engine& e) {
              e.CreateObject("GameManager")->AddComponent<game::DataManager>()->rewardPrice = 100;
          }) {}
    // Stores a last play date `before` seconds (and ticks) before now, then starts.
    int StartAfter(int64_t utcNow, int64_t storedUtc, int64_t storedOffset) {
        scene_.clock().utcTicks = utcNow;
        scene_.store().SetString(
            "Time",
            StoredDateTime::Encode(storedUtc + storedOffset * kTicksPerSecond, storedOffset));
        scene_.Load();
        return scene_.store().GetInt("Point", -1);
    }
    testing_scene::MiniScene scene_;
};

TEST_F(DailyCheck, ExactlyOneDayGrantsNothingAndOneTickMoreGrantsTheReward) {
    const int64_t now = UtcTicks("2026-12-23T01:00:00Z");
    const int64_t day = 86400 * kTicksPerSecond;
    EXPECT_EQ(StartAfter(now, now - day, 9 * kHour), 0);
    EXPECT_EQ(StartAfter(now, now - day - 1, 9 * kHour), 150);
    EXPECT_EQ(scene_.store().GetInt("dailyMiniGameHP", 0), 5);
}

TEST_F(DailyCheck, AClockSetBackBeforeTheLastPlayGrantsNothing) {
    const int64_t now = UtcTicks("2026-12-23T01:00:00Z");
    EXPECT_EQ(StartAfter(now, now + 3 * 86400 * kTicksPerSecond, 9 * kHour), 0);
}

TEST_F(DailyCheck, AChangeOfTimeZoneLeavesTheElapsedTimeAsTheRealTimePassed) {
    // Stored in Seoul (+9), started 23 h later in New York (-5): 23 h passed, no reward.
    // Had the local clock readings been compared, it would have looked like 37 h.
    const int64_t stored = UtcTicks("2026-12-22T02:00:00Z");
    scene_.clock().offsetAt = [](int64_t) { return -5 * kHour; };
    EXPECT_EQ(StartAfter(stored + 23 * kHour * kTicksPerSecond, stored, 9 * kHour), 0);
}

TEST_F(DailyCheck, ADaylightSavingStartInBetweenAddsItsHourToTheElapsedTime) {
    // New York's clocks go forward at 2026-03-08 07:00 UTC. 23.5 h of real time across
    // it are 24.5 h between the local readings, which is more than a day.
    const int64_t shift = UtcTicks("2026-03-08T07:00:00Z");
    scene_.clock().offsetAt = [shift](int64_t utc) {
        return utc < shift ? -5 * kHour : -4 * kHour;
    };
    const int64_t stored = UtcTicks("2026-03-07T12:00:00Z");
    const int64_t now = stored + (23 * kHour + 1800) * kTicksPerSecond;
    EXPECT_EQ(StartAfter(now, stored, -5 * kHour), 150);
}

TEST_F(DailyCheck, ADaylightSavingEndInBetweenTakesItsHourFromTheElapsedTime) {
    // Clocks go back at 2026-11-01 06:00 UTC: 24.5 h of real time read as 23.5 h.
    const int64_t shift = UtcTicks("2026-11-01T06:00:00Z");
    scene_.clock().offsetAt = [shift](int64_t utc) {
        return utc < shift ? -4 * kHour : -5 * kHour;
    };
    const int64_t stored = UtcTicks("2026-10-31T12:00:00Z");
    const int64_t now = stored + (24 * kHour + 1800) * kTicksPerSecond;
    EXPECT_EQ(StartAfter(now, stored, -4 * kHour), 0);
}

}  // namespace
