#include "platform/device/DeviceClock.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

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
        now_.utcTicks += static_cast<int64_t>(realSeconds * kTicksPerSecond);
    }

  private:
    DeviceMoment now_;
};

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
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

bool ParseIsoMoment(const std::string& text, DeviceMoment& out) {
    int y, mo, d, h, mi, s;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s,
                    &consumed) != 6)
        return false;
    std::string zone = text.substr(static_cast<size_t>(consumed));
    int64_t offset = 0;
    if (zone == "Z") {
        offset = 0;
    } else {
        int oh, om;
        char sign;
        if (std::sscanf(zone.c_str(), "%c%2d:%2d", &sign, &oh, &om) != 3 ||
            (sign != '+' && sign != '-'))
            return false;
        offset = (oh * 3600 + om * 60) * (sign == '-' ? -1 : 1);
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
    int64_t unixSeconds =
        DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 +
        mi * 60 + s - offset;
    out = {UnixToTicks(unixSeconds, 0), offset};
    return true;
}

std::string FormatLocalTicks(int64_t localTicks) {
    int64_t seconds = (localTicks - kUnixEpochTicks) / kTicksPerSecond;
    if ((localTicks - kUnixEpochTicks) % kTicksPerSecond < 0) --seconds;
    time_t t = static_cast<time_t>(seconds);
    tm parts{};
    gmtime_r(&t, &parts);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

std::string LanguageNameFromCode(const std::string& code) {
    static const std::map<std::string, std::string> names = {
        {"en", "English"}, {"ko", "Korean"},  {"fr", "French"},  {"ja", "Japanese"},
        {"de", "German"},  {"es", "Spanish"}, {"zh", "Chinese"}, {"it", "Italian"},
    };
    std::string lang = code.substr(0, code.find_first_of("_.@-"));
    for (auto& ch : lang) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lang.empty() || lang == "c" || lang == "posix") return "English";
    auto it = names.find(lang);
    return it != names.end() ? it->second : "Unknown(" + lang + ")";
}

std::string SystemLanguageName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return LanguageNameFromCode(value);
    }
    return "English";
}

}  // namespace platform
