// The real time each window frame hands the engine: the time since the frame before, at most
// a tenth of a second (a stall, a dragged window, must not become one huge step of the
// machine), and after a pause (a hidden page or window) one ordinary frame, so the time it was
// away is no game time and every wait, of game or real time, goes on where it stood.
#pragma once

namespace platform {

class FrameClock {
  public:
    static constexpr double kMaxDelta = 0.1;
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
