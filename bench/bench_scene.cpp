// One frame of the main scene with 90 balls in the drum at the draw's time scale of 3,
// beside the same bodies stepped in a bare Bullet world, and their ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>
#include <vector>

#include "app/GameHost.h"
#include "bench/BareBulletWorld.h"
#include "game/draw/BallManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Widgets.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// RatioReporter fills these in; one stays 0 if its benchmark did not run.
double gSceneFrame = 0, gBareFrame = 0;

std::unique_ptr<platform::Engine> FilledScene() {
    platform::Log::SetEcho(false);
    platform::HostOptions options;
    options.clock = platform::DeviceMoment{};
    auto engine = app::MakeHeadlessEngine(options, platform::MakeMemoryStore());
    engine->LoadScene(0);
    engine->LoadPendingScene();
    engine->Frame(kFrame);
    // Buttons are found by object name, and a name that matches nothing is passed over without an
    // error, so renaming one in the scene changes what is measured.
    for (auto* c : engine->FindComponents<platform::Button>())
        if (c->gameObject().name() == "IntroStartButton") c->Click();
    for (auto* c : engine->FindComponents<platform::Button>())
        if (c->gameObject().name() == "Mode590Button") c->Click();
    for (int i = 0; i < 200; ++i) engine->Frame(kFrame);
    for (auto* c : engine->FindComponents<platform::Button>())
        if (c->gameObject().name() == "StartButton") c->Click();
    for (int i = 0; i < 120; ++i) engine->Frame(kFrame);  // running at time scale 3
    return engine;
}

void BM_MainSceneFrame(benchmark::State& state) {
    auto engine = FilledScene();
    // The setup above is not timed. Iterations share one engine, so each frame continues from the
    // state the last one left.
    for (auto _ : state) engine->Frame(kFrame);
    state.counters["balls"] = 90;
    state.counters["steps_per_frame"] = 2.5;
}

void BM_BareBulletFrame(benchmark::State& state) {
    // The same 90 balls with the stream's lift, 2.5 steps of 0.02 s a frame on average,
    // as at time scale 3.
    bench::BareWorld bare(90);
    for (int i = 0; i < 200; ++i) bare.Step();
    int frame = 0;
    for (auto _ : state) {
        // Whole steps only, so the counts alternate: frames 0 to 3 take 2, 3, 2 and 3 steps, 10 in
        // 4 frames, which averages 2.5.
        int steps = (frame++ % 2 == 0) ? 2 : 3;
        for (int s = 0; s < steps; ++s) bare.Step();
    }
    state.counters["balls"] = 90;
    state.counters["steps_per_frame"] = 2.5;
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            double perIteration = run.GetAdjustedRealTime();
            if (run.benchmark_name().find("MainScene") != std::string::npos)
                gSceneFrame = perIteration;
            if (run.benchmark_name().find("BareBullet") != std::string::npos)
                gBareFrame = perIteration;
        }
        // The base class still has to run, as it prints the usual results table.
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// Both benchmarks must keep the same unit, because the reporter divides their adjusted times
// directly.
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A filter that selects only one benchmark leaves the other time at 0, and then no ratio is
    // printed.
    if (gSceneFrame > 0 && gBareFrame > 0)
        std::cout << "ratio scene frame / bare Bullet frame = " << gSceneFrame / gBareFrame << "\n";
    benchmark::Shutdown();
}
