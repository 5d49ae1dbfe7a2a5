// The device's local clock with its offset from UTC, and its system language.
// The headless form is fixed at a given moment and advances with the frames played.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A moment in the device's frame: ticks of 100 ns since 0001-01-01 00:00:00 in UTC,
// and the device's offset from UTC in seconds at that moment.
struct DeviceMoment {
    int64_t utcTicks = 0;
    int64_t offsetSeconds = 0;
    int64_t localTicks() const { return utcTicks + offsetSeconds * 10'000'000; }
};

class DeviceClock {
  public:
    virtual ~DeviceClock() = default;
    virtual DeviceMoment Now() = 0;
    // The device's UTC offset, in seconds, at the given UTC moment (daylight saving included).
    virtual int64_t OffsetAt(int64_t utcTicks) = 0;
    virtual void Advance(double realSeconds) = 0;  // a frame of real time passed
};

constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The system clock, using the process's time zone (TZ) for the offset.
std::unique_ptr<DeviceClock> MakeSystemClock();
// A clock that starts at the given moment, keeps a fixed offset and advances only with
// the frames the engine plays, so headless runs are repeatable.
std::unique_ptr<DeviceClock> MakeFixedClock(DeviceMoment start);
// Parses "2026-12-23T10:00:00+09:00" (or ...Z). Returns false on a malformed text.
bool ParseIsoMoment(const std::string& text, DeviceMoment& out);
// "2026-12-23 10:00:00" in local time, the device's default date-time text form.
std::string FormatLocalTicks(int64_t localTicks);

// The device's language as an English name ("English", "Korean", "French", ...), from an
// ISO 639 code such as "ko", "en_US.UTF-8" or "fr".
std::string LanguageNameFromCode(const std::string& code);
// The system language from LC_ALL / LC_MESSAGES / LANG.
std::string SystemLanguageName();

}  // namespace platform
