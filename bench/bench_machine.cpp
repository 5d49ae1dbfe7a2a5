// Speed of the drawing machine: whole draws through the real scene (game seconds per wall
// second, one core) side by side with a bare Bullet world holding the same bodies (the
// drum's wall of 16 x 32 faces, the balls of the mode in the drum, the balls it leaves in
// the pool asleep), so the game's own share shows.
//   build/bench_machine --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "app/DrawSession.h"
#include "bench/BareBulletWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace {

// The solid boxes of the game's machine, as one draw leaves them.
std::vector<bench::StaticBox> MachineBoxes(const char* mode) {
    app::DrawSession draw(mode, app::DrawSeed(7, 0));
    draw.Play();
    std::vector<bench::StaticBox> boxes;
    for (auto* c : draw.engine().FindComponents<platform::Collider>()) {
        if (c->shape != platform::Collider::Shape::Box || c->isTrigger || c->attachedRigidbody() ||
            !c->enabled || !c->gameObject().activeInHierarchy())
            continue;
        const platform::Vec3 p = c->gameObject().position(), h = c->halfExtents;
        const platform::Quat q = c->gameObject().rotation();
        boxes.push_back(
            {btVector3(p.x, p.y, p.z), btVector3(h.x, h.y, h.z), btQuaternion(q.x, q.y, q.z, q.w)});
    }
    return boxes;
}

// After each draw a bare world with the draw's bodies runs as many steps as the draw did:
// the two take turns, so a machine whose load changes during the run slows both alike.
// The ratio is taken over processor time, which other processes do not inflate.
void MachineDraw(benchmark::State& state, const char* mode) {
    platform::Log::SetEcho(false);
    const int inDrum = static_cast<int>(state.range(0)), parked = static_cast<int>(state.range(1));
    const std::vector<bench::StaticBox> boxes = MachineBoxes(mode);
    bench::BareWorld bare(inDrum, parked, boxes);
    for (int i = 0; i < 200; ++i) bare.Step();  // let the pile churn and the parked balls sleep
    double game = 0, wall = 0, cpu = 0, steps = 0, bullet = 0, bareGame = 0, bareCpu = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        app::DrawResult r =
            app::DrawSession(mode, app::DrawSeed(7, static_cast<int>(seed++))).Play();
        game += r.gameSeconds;
        wall += r.wallSeconds;
        cpu += r.cpuSeconds;
        steps += r.stepSeconds;
        bullet += r.bulletSeconds;
        state.PauseTiming();
        const long bareSteps = std::lround(r.gameSeconds / 0.02);
        const double start = app::ThreadCpuSeconds();
        for (long i = 0; i < bareSteps; ++i) bare.Step();
        bareCpu += app::ThreadCpuSeconds() - start;
        bareGame += static_cast<double>(bareSteps) * 0.02;
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    state.counters["wall_ms_per_step"] = game > 0 ? wall / (game / 0.02) * 1e3 : 0;
    // The game's own work in its physics steps (fixed-step hooks, poses in and out, drag
    // and forces, the touching pairs, event delivery with its handlers) beside Bullet's.
    state.counters["step_share"] = steps > 0 ? 1 - bullet / steps : 0;
    // Everything but Bullet's step, the frames' hooks and routines included.
    state.counters["frame_share"] = wall > 0 ? 1 - bullet / wall : 0;
    // Game seconds per processor second of the draw and of the bare world, and the ratio.
    const double gameSpeed = cpu > 0 ? game / cpu : 0,
                 bareSpeed = bareCpu > 0 ? bareGame / bareCpu : 0;
    state.counters["game_s_per_cpu_s"] = gameSpeed;
    state.counters["bare_s_per_cpu_s"] = bareSpeed;
    state.counters["bare_boxes"] = static_cast<double>(boxes.size());
    state.counters["game_over_bare"] = bareSpeed > 0 ? gameSpeed / bareSpeed : 0;
}

void BareBullet(benchmark::State& state) {
    bench::BareWorld w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 200; ++i) w.Step();  // let the pile churn and the parked balls sleep
    long steps = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        w.Step();
        ++steps;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["game_s_per_wall_s"] = wall > 0 ? steps * 0.02 / wall : 0;
    state.counters["wall_ms_per_step"] = steps ? wall / steps * 1e3 : 0;
}

}  // namespace

// Balls in the drum, balls parked in Bullet's world: a 6-of-45 draw leaves 45 balls in the
// pool, 5 of 90 none, and the game takes the pool's balls out of Bullet's world while they
// wait; the bare world with 45 parked asleep shows what they would cost.
BENCHMARK_CAPTURE(MachineDraw, sel6in45, "sel6in45")
    ->Args({45, 0})
    ->Args({45, 45})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(MachineDraw, sel5in90, "sel5in90")
    ->Args({90, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BareBullet)->Args({45, 0})->Args({45, 45})->Args({90, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
