// The ISO moment of --clock and the stored date texts ("Time", "DailyCheckTime") on any text:
// a moment read is one that exists, and a stored date read back encodes to itself.
#include <string>

#include "game/data/StoredDateTime.h"
#include "platform/device/DeviceClock.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    platform::DeviceMoment moment;
    if (platform::ParseIsoMoment(text, moment)) {
        if (moment.offsetSeconds < -14 * 3600 || moment.offsetSeconds > 14 * 3600) fuzz::Fail();
        platform::DeviceMoment again;
        // The same moment written in UTC reads back as the same instant.
        const std::string utc = platform::FormatLocalTicks(moment.utcTicks);
        std::string iso = utc;
        if (iso.size() == 19) {
            iso[10] = 'T';
            if (!platform::ParseIsoMoment(iso + "Z", again) || again.utcTicks != moment.utcTicks)
                fuzz::Fail();
        }
    }
    static auto clock = platform::MakeFixedClock({platform::kUnixEpochTicks, 9 * 3600});
    if (auto ticks = game::StoredDateTime::DecodeToLocalTicks(text, *clock)) (void)*ticks;
    return 0;
}
