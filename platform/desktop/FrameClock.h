// The real time each window frame hands the engine: the time since the frame before, so that a
// slow device (5 frames a second) keeps the game on real time, at most half a second (a longer
// gap is a stall, a dragged window, not play), and after a pause (a hidden page or window) one
// ordinary frame, so the time it was away is no game time and every wait, of game or real
// time, goes on where it stood.
#pragma once

namespace platform {

class FrameClock {
  public:
    static constexpr double kMaxDelta = 0.5;
    static constexpr double kFreshDelta = 1.0 / 60;  // the first frame, and the first after a pause

    // The delta of the frame at `now` (seconds on any steady clock).
    double Tick(double now);
    // The next Tick starts afresh, whatever time has passed.
    void Restart() { fresh_ = true; }

  private:
    double last_ = 0;
    bool fresh_ = true;
};

}  // namespace platform
