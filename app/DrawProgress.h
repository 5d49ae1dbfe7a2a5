// The draw command's progress line on a terminal: draws done of all, draws per second, the
// time left, and the stuck draws and restarts so far, rewritten in place about twice a
// second. It writes nothing when it has no terminal to write to.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "app/DrawSession.h"

namespace app {

class DrawProgress {
  public:
    // Seconds since some fixed moment; steady.
    using Clock = std::function<double()>;
    static constexpr double kInterval = 0.5;

    // `out` is null when there is no terminal to show the line on.
    DrawProgress(int total, std::ostream* out, Clock clock = SteadySeconds);
    // The stream of standard error when it is a terminal, else null.
    static std::ostream* Terminal();
    static double SteadySeconds();

    // One draw done; the line is rewritten when kInterval has passed since it last was.
    void Count(const DrawResult& draw);
    // Rewrites the line when kInterval has passed (for waits in which no draw ends).
    void Tick();
    // The last line, with the whole run's time, and the end of the line.
    void Finish();

    // The text of the line.
    static std::string Line(int done, int total, double seconds, int stuck, int restarts,
                            bool finished);
    // "2 h 05 min", "3 min 07 s", "12 s".
    static std::string Duration(double seconds);

  private:
    void Show(bool finished);

    int total_;
    std::ostream* out_;
    Clock clock_;
    double start_;
    double shown_ = -1;
    int done_ = 0, stuck_ = 0, restarts_ = 0;
    size_t width_ = 0;  // of the line on screen, to blank what a shorter one leaves
};

}  // namespace app
