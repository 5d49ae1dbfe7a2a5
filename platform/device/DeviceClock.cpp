/*
 * Supplies time as 100 ns ticks plus a UTC offset, from the system or from a fixed start, and
 * converts it from and to text. Both text conversions pass through Unix seconds: parsing goes by
 * DaysFromCivil and UnixToTicks, formatting by gmtime_r. ParseIsoMoment checks the fields before
 * any date arithmetic, so the helpers may assume real dates. The language functions stand apart
 * and reduce a locale code to an English name.
 */
#include "platform/device/DeviceClock.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>

namespace platform {
namespace {

int64_t UnixToTicks(int64_t unixSeconds, int64_t nanos) {
    return kUnixEpochTicks + unixSeconds * kTicksPerSecond + nanos / 100;
}

class SystemClock : public DeviceClock {
  public:
    DeviceMoment Now() override {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        int64_t utc = UnixToTicks(ts.tv_sec, ts.tv_nsec);
        return {utc, OffsetAt(utc)};
    }
    int64_t OffsetAt(int64_t utcTicks) override {
        time_t t = static_cast<time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
        tm local{};
        localtime_r(&t, &local);
        return local.tm_gmtoff;
    }
    void Advance(double) override {}
};

class FixedClock : public DeviceClock {
  public:
    explicit FixedClock(DeviceMoment start) : now_(start) {}
    DeviceMoment Now() override { return now_; }
    int64_t OffsetAt(int64_t) override { return now_.offsetSeconds; }
    void Advance(double realSeconds) override {
        // Fractions of a tick are dropped on each call: a frame of 1/60 s adds 166666 ticks.
        now_.utcTicks += static_cast<int64_t>(realSeconds * kTicksPerSecond);
    }

  private:
    DeviceMoment now_;
};

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so the leap day comes last and the month lengths fit one
    // formula; January and February belong to the year before. For 1970-01-01 that gives year
    // 1969, era 4, year 369 of the era and day 306, in all 719468 days, and the final subtraction
    // makes it 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;  // days since 1970-01-01
}

}  // namespace

std::unique_ptr<DeviceClock> MakeSystemClock() {
    return std::make_unique<SystemClock>();
}
std::unique_ptr<DeviceClock> MakeFixedClock(DeviceMoment start) {
    return std::make_unique<FixedClock>(start);
}

namespace {

// The digits at [at, at + count) as a number; nothing when any of them is not a digit.
std::optional<int> Digits(const std::string& text, size_t at, size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

// Exactly YYYY-MM-DDTHH:MM:SS and then Z or +HH:MM / -HH:MM: a date that does not exist, a
// field out of range or any other text is refused rather than carried into the next month.
bool ParseIsoMoment(const std::string& text, DeviceMoment& out) {
    static const char shape[] = "dddd-dd-ddTdd:dd:dd";
    const size_t body = sizeof shape - 1;
    if (text.size() < body + 1) return false;
    for (size_t i = 0; i < body; ++i)
        if (shape[i] != 'd' && text[i] != shape[i]) return false;
    auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return false;
    // The month is tested before DaysInMonth uses it as an index, so the order of these tests
    // matters.
    if (*mo < 1 || *mo > 12 || *d < 1 || *d > DaysInMonth(*y, *mo) || *h > 23 || *mi > 59 ||
        *s > 59)
        return false;
    int64_t offset = 0;
    const std::string zone = text.substr(body);
    if (zone != "Z") {
        // Digits returns nothing past the end of the text, so a short zone can be read before its
        // length is tested. Offsets run to 14 hours either way: +14:00 passes and +14:01 does not.
        auto oh = Digits(zone, 1, 2), om = Digits(zone, 4, 2);
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' || !oh ||
            !om || *om > 59 || *oh * 60 + *om > 14 * 60)
            return false;
        offset = (*oh * 3600 + *om * 60) * (zone[0] == '-' ? -1 : 1);
    }
    // The offset is subtracted to reach UTC: 10:00:00+09:00 is 01:00:00 UTC.
    int64_t unixSeconds =
        DaysFromCivil(*y, static_cast<unsigned>(*mo), static_cast<unsigned>(*d)) * 86400 +
        *h * 3600 + *mi * 60 + *s - offset;
    const int64_t ticks = UnixToTicks(unixSeconds, 0);
    // Ticks count from 0001-01-01 UTC, and a moment is written with four digits of year.
    static const int64_t lastTicks = UnixToTicks(DaysFromCivil(9999, 12, 31) * 86400 + 86399, 0);
    // The limit applies after the offset, so 0001-01-01T00:00:00+09:00 is refused: it falls nine
    // hours before tick 0.
    if (ticks < 0 || ticks > lastTicks) return false;
    out = {ticks, offset};
    return true;
}

std::string FormatLocalTicks(int64_t localTicks) {
    int64_t seconds = (localTicks - kUnixEpochTicks) / kTicksPerSecond;
    // Division rounds toward zero, so a part second before 1970 is moved down: half a second
    // before the epoch becomes -1, shown as 23:59:59 and not 00:00:00.
    if ((localTicks - kUnixEpochTicks) % kTicksPerSecond < 0) --seconds;
    time_t t = static_cast<time_t>(seconds);
    tm parts{};
    // The ticks already include the offset, so localtime_r here would add one a second time.
    gmtime_r(&t, &parts);
    // Four digits of year, as the ISO form has them: strftime's %Y writes the year 389 as "389".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return buffer;
}

std::string LanguageNameFromCode(const std::string& code) {
    static const std::map<std::string, std::string> names = {
        {"en", "English"}, {"ko", "Korean"},  {"fr", "French"},  {"ja", "Japanese"},
        {"de", "German"},  {"es", "Spanish"}, {"zh", "Chinese"}, {"it", "Italian"},
    };
    // en_US.UTF-8 becomes en, and a code with no separator is kept whole. C.UTF-8 ends up as c and
    // counts as English, while pt_BR gives Unknown(pt).
    std::string lang = code.substr(0, code.find_first_of("_.@-"));
    for (auto& ch : lang) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lang.empty() || lang == "c" || lang == "posix") return "English";
    auto it = names.find(lang);
    return it != names.end() ? it->second : "Unknown(" + lang + ")";
}

std::string SystemLanguageName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // An empty variable counts as unset; the first one with text decides, even when its
        // language is unknown.
        if (value && *value) return LanguageNameFromCode(value);
    }
    return "English";
}

}  // namespace platform
