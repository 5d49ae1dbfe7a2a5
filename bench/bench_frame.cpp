// Frame time of the game while a 6-of-45 draw plays, drawn by the window's renderer into
// its offscreen frame (EGL, the same code the window runs), with the share of each frame
// spent in game logic and physics (the engine's frame) and in drawing (to the GPU's end).
// Usage: bench_frame [frames]   (default 1200: twenty seconds of a draw at 60 fps)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/GameHost.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/desktop/OffscreenRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

bool Press(platform::Engine& engine, const char* name) {
    auto* o = engine.FindAny(name);
    auto* b = o ? o->GetComponent<platform::Button>() : nullptr;
    return b && b->Click();
}

}  // namespace

int main(int argc, char** argv) {
    long frames = argc > 1 ? std::atol(argv[1]) : 1200;
    platform::Log::SetEcho(false);
    platform::HostOptions options;
    options.clock = platform::DeviceMoment{};
    auto engine = app::MakeHeadlessEngine(options, platform::MakeMemoryStore());
    platform::OffscreenRenderer renderer;
    std::string error;
    std::vector<double> frameMs, drawMs;
    frameMs.reserve(static_cast<size_t>(frames));
    drawMs.reserve(static_cast<size_t>(frames));
    double drawThisFrame = 0;
    bool drawOk = true;
    engine->onDraw = [&] {
        auto start = Clock::now();
        drawOk = drawOk && renderer.Draw(*engine, error);
        renderer.Finish();
        drawThisFrame = Ms(Clock::now() - start);
    };
    engine->LoadScene(0);
    for (int i = 0; i < 10; ++i) engine->Frame(kFrame);
    Press(*engine, "IntroStartButton");
    Press(*engine, "Mode645Button");
    for (int i = 0; i < 120; ++i) engine->Frame(kFrame);  // the drum fills
    if (!Press(*engine, "StartButton")) std::cerr << "the start button did not take the press\n";
    for (long i = 0; i < frames && drawOk; ++i) {
        auto start = Clock::now();
        engine->Frame(kFrame);
        frameMs.push_back(Ms(Clock::now() - start));
        drawMs.push_back(drawThisFrame);
    }
    if (!drawOk) {
        std::cerr << "bench_frame: " << error << "\n";
        return 1;
    }
    double total = 0, draw = 0;
    for (size_t i = 0; i < frameMs.size(); ++i) total += frameMs[i], draw += drawMs[i];
    std::printf("frames: %zu of a 6/45 draw at 720x1280, drawn offscreen\n", frameMs.size());
    std::printf("frame time: median %.2f ms, 99th percentile %.2f ms (60 fps needs < 16.7)\n",
                Percentile(frameMs, 0.5), Percentile(frameMs, 0.99));
    std::printf("drawing: median %.2f ms, %.0f %% of the frame time\n", Percentile(drawMs, 0.5),
                100 * draw / total);
    std::printf("game logic and physics: %.0f %% of the frame time\n",
                100 * (total - draw) / total);
    return 0;
}
