/*
 * Plays lottery draws in a headless engine by pressing the game's own buttons and running frames
 * at a fixed step. The constructor builds the engine, and Play then loads the scene, picks the
 * mode, waits for the drum, presses start and hands over to RunDraw, which runs frames until the
 * result screen shows or progress stops. The numbers are read from the screen's labels, and only
 * for a completed draw. Waits are measured in the engine's game time, while wall and processor
 * time are only recorded.
 */
#include "app/DrawSession.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "app/GameHost.h"
#include "game/data/GameModes.h"
#include "game/draw/BallManager.h"
#include "game/draw/FinalCheck.h"
#include "game/draw/GateToSphere.h"
#include "game/draw/Spring.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

double ThreadCpuSeconds() {
    // The clock belongs to the calling thread, so a difference of two readings means something
    // only when both are taken on the same thread.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

uint32_t DrawSeed(uint32_t seed, int index) {
    // splitmix64: neighbouring indices give unrelated seeds.
    uint64_t z =
        (static_cast<uint64_t>(seed) << 32) + static_cast<uint64_t>(index) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    auto s = static_cast<uint32_t>(z);
    // The result is never 0: a mixed value whose low 32 bits are all zero becomes 1. Since 64 bits
    // are cut to 32, two indices can still share a seed.
    return s ? s : 1;
}

// Language, moment and an in-memory store are the same for each session, which leaves the mode and
// the seed as the inputs that differ.
DrawSession::DrawSession(std::string mode, uint32_t seed) : mode_(std::move(mode)) {
    platform::HostOptions options;
    options.seed = seed;
    options.storePath = ":memory:";
    options.language = std::string("en");  // not = "en": a false GCC 12 warning at -O3
    platform::DeviceMoment moment;
    platform::ParseIsoMoment("2026-12-23T10:00:00+09:00", moment);
    options.clock = moment;
    engine_ = MakeHeadlessEngine(options, platform::MakeMemoryStore());
    engine_->framesDrawn = false;  // a session is never shown, nor its screen taken
}

// Defined here because the header only forward-declares Engine, and unique_ptr needs the complete
// type to delete it.
DrawSession::~DrawSession() = default;

// Clicks the first button that has a matching handler and returns what Click returns, or false
// when none matches. An empty argument matches any argument.
bool DrawSession::Press(const std::string& component, const std::string& handler,
                        const std::string& argument) {
    for (auto* button : engine_->FindComponents<platform::Button>())
        for (auto& b : button->onClick)
            if (b.target && b.target->TypeName() == component && b.handler == handler &&
                (argument.empty() || b.argument == argument))
                return button->Click();
    return false;
}

// The time is tested before each frame, so the run ends at the asked time or up to one frame past
// it.
void DrawSession::RunGameSeconds(double seconds) {
    double until = engine_->time.time + seconds;
    while (engine_->time.time < until) engine_->Frame(kFrame);
}

bool DrawSession::DrumFilled() const {
    auto* balls = game::BallManager::instance.get();
    auto gates = engine_->FindComponents<game::GateToSphere>();
    if (!balls || gates.empty() || balls->CurrentCount < balls->MaxCount) return false;
    int used = std::min(balls->MaxCount, static_cast<int>(balls->BallPref.size()));
    // Only balls in the shake state have to hang under the first gate's sphere; a ball in another
    // state does not hold up the answer. The bound `used` keeps the index inside BallPref when it
    // has fewer entries than MaxCount.
    for (int i = 0; i < used; ++i) {
        game::Spring* ball = balls->BallPref[static_cast<size_t>(i)];
        if (ball->BS == game::BallState::shake && ball->gameObject().parent() != gates[0]->sphere)
            return false;
    }
    return true;
}

int DrawSession::FinalBalls() const {
    auto* balls = game::BallManager::instance.get();
    if (!balls) return 0;
    return static_cast<int>(
        std::count_if(balls->BallPref.begin(), balls->BallPref.end(),
                      [](game::Spring* b) { return b->BS == game::BallState::final; }));
}

void DrawSession::ReadResult(DrawResult& result) const {
    auto checks = engine_->FindComponents<game::FinalCheck>();
    if (checks.empty()) return;
    const game::FinalCheck* screen = checks[0];
    // The array has six entries, so a mode's `drawn` must not exceed six.
    const platform::Object* labels[] = {screen->finalResultNumber1, screen->finalResultNumber2,
                                        screen->finalResultNumber3, screen->finalResultNumber4,
                                        screen->finalResultNumber5, screen->finalResultNumber6};
    const game::GameMode* mode = game::GameModes::Shipped().Find(mode_);
    if (!mode) return;
    for (int k = 0; k < mode->drawn; ++k)
        result.numbers.push_back(std::atoi(platform::LabelText(labels[k]).c_str()));
    if (mode->lucky)
        result.numbers.push_back(
            std::atoi(platform::LabelText(screen->finalResultLuckyNumber).c_str()));
    result.rate = platform::LabelText(screen->FinalResultRateText);
}

// From the start press to the result screen, or until no ball has registered for a while.
void DrawSession::RunDraw(DrawResult& result) {
    auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    const double bulletStart = engine_->physics().bulletSeconds();
    const double stepStart = engine_->stepSeconds();
    const double start = engine_->time.time;
    // The limit counts from the last registration, not from the start, so a slow draw may run far
    // longer than kStuckSeconds as long as balls keep arriving.
    double lastProgress = start;
    int registered = 0;
    auto checks = engine_->FindComponents<game::FinalCheck>();
    platform::Object* screen = checks.empty() ? nullptr : checks[0]->FinalResultUI;
    while (engine_->time.time - lastProgress < kStuckSeconds) {
        engine_->Frame(kFrame);
        int now = FinalBalls();
        if (now > registered) lastProgress = engine_->time.time;
        // The count is followed downwards too. If a restart takes it from 3 back to 0, the next
        // ball (1 > 0) is progress again; keeping the maximum would ignore the first three balls
        // after it.
        registered = now;
        if (screen && screen->activeSelf()) {
            result.completed = true;
            break;
        }
    }
    // For a stuck draw this includes the final wait without a registration.
    result.gameSeconds = engine_->time.time - start;
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    result.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    // The engine's counters have also run while the scene loaded and the drum filled, so only
    // their growth since the start belongs to the draw.
    result.bulletSeconds = engine_->physics().bulletSeconds() - bulletStart;
    result.stepSeconds = engine_->stepSeconds() - stepStart;
}

DrawResult DrawSession::Play() {
    DrawResult result;
    platform::Log::Clear();
    engine_->LoadScene(0);
    engine_->LoadPendingScene();
    RunGameSeconds(3.5);
    Press("Button_intro", "OnClickEnter");
    Press("ModeSelect", "SetMode", mode_);
    // A player watches the drum fill and presses start a second later (or after 20 s
    // at most, should it never fill).
    for (int frames = 0; frames < 1200 && !DrumFilled(); ++frames) engine_->Frame(kFrame);
    RunGameSeconds(1.0);

    // Taken just before the press, so that "initialized" lines from loading and choosing the mode
    // are not counted as restarts.
    const size_t logMark = platform::Log::Written();
    Press("StartButton", "OnClickStart");
    RunDraw(result);
    const auto& lines = platform::Log::Lines();
    // With a mark of 40 and 52 lines written, the last 12 are searched. The minimum keeps the
    // iterator inside the container should it hold fewer lines than were written.
    const size_t since = std::min(platform::Log::Written() - logMark, lines.size());
    result.restarts = static_cast<int>(
        std::count(lines.end() - static_cast<long>(since), lines.end(), "initialized"));
    if (result.completed) ReadResult(result);
    return result;
}

}  // namespace app
