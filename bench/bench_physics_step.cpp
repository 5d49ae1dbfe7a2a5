// Time of the game's physics step (the fixed-step hooks, Bullet's step, the poses and the
// contact events) while whole draws play through the real main scene, for the 6-of-45 drum
// (45 balls churning, the pool's other 45 asleep) and the 5-of-90 drum (90 churning). It
// times itself, without Google Benchmark, so the same source runs natively, under node and on
// a page (bench/web/physics-step.html): scripts/web-bench.sh sets the three side by side.
//   bench_physics_step [--draws N] [--mode ID]...   (default 5 draws of sel6in45 and sel5in90)
// One line per draw (the first of a mode is a warm-up, not counted), then one per mode:
//   warm-up|draw <mode> <balls> <steps> <µs per step> <µs per step in Bullet>
//   mode <mode> <balls> <draws> <median µs per step> <median µs in Bullet>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DrawSession.h"
#include "game/data/GameModes.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

struct StepFigure {
    double stepUs = 0, bulletUs = 0;
};

// One draw; the steps are the fixed steps its game time held. `tag` starts its line.
StepFigure Draw(const char* tag, const std::string& mode, int balls, int index) {
    app::DrawResult r = app::DrawSession(mode, app::DrawSeed(7, index)).Play();
    const double steps = std::round(r.gameSeconds / platform::Time::kFixedStep);
    StepFigure f;
    if (steps <= 0) return f;
    f.stepUs = r.stepSeconds / steps * 1e6;
    f.bulletUs = r.bulletSeconds / steps * 1e6;
    std::printf("%s %s %d %.0f %.1f %.1f%s\n", tag, mode.c_str(), balls, steps, f.stepUs,
                f.bulletUs, r.completed ? "" : " (did not finish)");
    std::fflush(stdout);
    return f;
}

int Usage() {
    std::fprintf(stderr, "usage: bench_physics_step [--draws N] [--mode ID]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef LOTTO_WEB_ASSETS
    // A wasm program sees neither node's environment nor the page's address.
    setenv("LOTTO_ASSETS", LOTTO_WEB_ASSETS, 0);
#endif
    int draws = 5;
    std::vector<std::string> modes;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--draws" && i + 1 < argc) {
            draws = std::atoi(argv[++i]);
        } else if (arg == "--mode" && i + 1 < argc) {
            modes.emplace_back(argv[++i]);
        } else {
            return Usage();
        }
    }
    if (draws < 1) return Usage();
    if (modes.empty()) modes = {"sel6in45", "sel5in90"};
    platform::Log::SetEcho(false);
    for (const std::string& mode : modes) {
        const game::GameMode* m = game::GameModes::Shipped().Find(mode);
        if (!m) {
            std::fprintf(stderr, "no mode %s: %s\n", mode.c_str(),
                         game::GameModes::Shipped().IdList().c_str());
            return 2;
        }
        // Warms the caches and the wasm engine's optimising tier; not counted.
        Draw("warm-up", mode, m->balls, 0);
        std::vector<double> step, bullet;
        for (int i = 1; i <= draws; ++i) {
            StepFigure f = Draw("draw", mode, m->balls, i);
            step.push_back(f.stepUs);
            bullet.push_back(f.bulletUs);
        }
        std::printf("mode %s %d %d %.1f %.1f\n", mode.c_str(), m->balls, draws, Median(step),
                    Median(bullet));
        std::fflush(stdout);
    }
    return 0;
}
