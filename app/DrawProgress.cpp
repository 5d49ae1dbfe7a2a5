/*
 * Keeps the tally of a run and shows it as one terminal line that is rewritten in place. Count
 * adds a draw's outcome to the totals and passes to Tick, which limits how often Show redraws;
 * Finish redraws regardless of the interval and ends the line. With a null stream the totals still
 * grow, but nothing is written.
 */
#include "app/DrawProgress.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include "app/DrawFormat.h"

namespace app {

// start_ is read through the member clock_, as the parameter has been moved from by then, so
// clock_ must stay declared before start_.
DrawProgress::DrawProgress(int total, std::ostream* out, Clock clock)
    : total_(total), out_(out), clock_(std::move(clock)), start_(clock_()) {
    if (out_) Show(false);
}

std::ostream* DrawProgress::Terminal() {
    return isatty(STDERR_FILENO) ? &std::cerr : nullptr;
}

double DrawProgress::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void DrawProgress::Count(const DrawResult& draw) {
    ++done_;
    if (!draw.completed) ++stuck_;
    restarts_ += draw.restarts;
    Tick();
}

void DrawProgress::Tick() {
    if (out_ && clock_() - shown_ >= kInterval) Show(false);
}

void DrawProgress::Finish() {
    if (!out_) return;
    Show(true);
    *out_ << "\n" << std::flush;
}

void DrawProgress::Show(bool finished) {
    shown_ = clock_();
    std::string line = Line(done_, total_, shown_ - start_, stuck_, restarts_, finished);
    const size_t width = line.size();
    // Blanks cover the tail of a longer line: 55 characters after 60 get 5 blanks. width_ keeps
    // the length without them.
    if (width < width_) line.append(width_ - width, ' ');
    width_ = width;
    *out_ << "\r" << line << std::flush;
}

std::string DrawProgress::Duration(double seconds) {
    // Rounding comes before the split into units, so 59.6 s gives "1 min 00 s" and not "60 s".
    const long total = std::lround(std::max(seconds, 0.0));
    const long hours = total / 3600, minutes = total / 60 % 60, rest = total % 60;
    auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (hours > 0) return std::to_string(hours) + " h " + two(minutes) + " min";
    if (minutes > 0) return std::to_string(minutes) + " min " + two(rest) + " s";
    return std::to_string(rest) + " s";
}

std::string DrawProgress::Line(int done, int total, double seconds, int stuck, int restarts,
                               bool finished) {
    std::string line = std::to_string(done) + "/" + std::to_string(total) + " draws";
    // Without a finished draw or elapsed time there is no rate to divide by. 30 of 120 draws in 60
    // s give 0.50 draws/s and "3 min 00 s left".
    if (done > 0 && seconds > 0) {
        const double rate = done / seconds;
        line +=
            ", " + Fixed(rate, rate < 10 ? 2 : 1) + " draws/s, " +
            (finished ? "done in " + Duration(seconds) : Duration((total - done) / rate) + " left");
    }
    return line + ", " + std::to_string(stuck) + " stuck, " + std::to_string(restarts) +
           " restarts";
}

}  // namespace app
