// One whole draw played through the real main scene, the way a player plays it: enter,
// choose the mode (its button also fills the drum), wait for the drum to fill, press
// start, and wait for the result screen. Used by the draw command and the benchmarks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace app {

struct DrawResult {
    std::vector<int> numbers;  // in order of arrival; with a lucky number, it comes last
    std::string rate;          // the result screen's rate label
    double gameSeconds = 0;    // from the start press to the result screen
    double wallSeconds = 0;
    // The processor time this thread spent on the draw: unlike wallSeconds, untouched by
    // other processes that share the machine.
    double cpuSeconds = 0;
    double stepSeconds = 0;    // the part of wallSeconds spent in physics steps
    double bulletSeconds = 0;  // the part of stepSeconds spent inside Bullet's step
    int restarts = 0;          // automatic restarts (a ball out of the machine, a duplicate)
    bool completed = false;
};

class DrawSession {
  public:
    // A draw counts as stuck after this much game time without a registration.
    static constexpr double kStuckSeconds = 120;

    DrawSession(std::string mode, uint32_t seed);
    ~DrawSession();
    DrawResult Play();
    platform::Engine& engine() { return *engine_; }

  private:
    bool Press(const std::string& component, const std::string& handler,
               const std::string& argument = "");
    void RunGameSeconds(double seconds);
    void RunDraw(DrawResult& result);
    bool DrumFilled() const;
    int FinalBalls() const;
    void ReadResult(DrawResult& result) const;

    std::string mode_;
    std::unique_ptr<platform::Engine> engine_;
};

// Processor time of the calling thread so far, in seconds.
double ThreadCpuSeconds();

// The seed of draw `index` of a run started with `seed`: the same whatever the jobs.
uint32_t DrawSeed(uint32_t seed, int index);

}  // namespace app
