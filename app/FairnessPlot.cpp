/*
 * Draws a fairness report as one SVG picture of four parts stacked from top to bottom. FairnessSvg
 * writes the title and the overall verdict, then calls the parts in order; each takes the y where
 * it starts and returns the y where the next may start, and the last one gives the picture its
 * height. All write to the same SvgWriter, so the order of calls is also the order in which shapes
 * cover each other. Each part opens its group through Heading and has to close it itself. The
 * statistics arrive finished in the report; only the expected counts and z values for the number
 * charts are worked out here.
 */
#include "app/FairnessPlot.h"

#include <algorithm>
#include <cmath>

#include "app/DrawFormat.h"
#include "app/SvgWriter.h"

namespace app {

namespace {

// The plots are 850 wide; the margins on both sides hold the axis labels.
constexpr double kWidth = 1000, kLeft = 80, kRight = 930, kPlotWidth = kRight - kLeft;
const char* const kInk = "#222222";
const char* const kGrey = "#888888";
const char* const kPass = "#3b7d3b";
const char* const kFail = "#c0392b";

// The mean and the spread of a count that comes with probability `p` in each of `draws`.
struct Expectation {
    // The count is binomial. With 1000 draws and p = 6/45 the mean is 133.3 and the spread
    // sqrt(133.3 * 0.867) = 10.75. Without a spread (no draws, or p of 0 or 1) z is 0, so nothing
    // is divided by zero.
    double mean = 0, sd = 0;
    Expectation(double draws, double p) : mean(draws * p), sd(std::sqrt(draws * p * (1 - p))) {}
    double z(double count) const { return sd > 0 ? (count - mean) / sd : 0; }
};

// One decimal below 100, none from there on: 13.3, but 133.
std::string Count(double v) {
    return Fixed(v, std::fabs(v) < 100 ? 1 : 0);
}

// A part of the picture: a group with its heading; returns the y below the heading.
double Heading(SvgWriter& svg, const std::string& id, double top, const std::string& text) {
    // The group stays open on return; the caller must call Close after its last shape, or the next
    // part would be nested in this one.
    svg.Open("g", {{"id", id}});
    svg.Text(kLeft, top + 18, text, 15, {{"font-weight", "bold"}, {"fill", kInk}});
    return top + 32;
}

// Blue below the expectation, red above it, white on it; full at three standard deviations.
std::string Diverging(double z) {
    // Each channel moves from 255 towards the far colour by the share t. For z = 1.5, t is 0.5 and
    // red 192, 57, 43 becomes 224, 156, 149, that is #e09c95. The clamp also keeps each channel at
    // two hex digits, which with "#" and the terminator fill the buffer exactly.
    const double t = std::clamp(std::fabs(z) / 3, 0.0, 1.0);
    const int far[3] = {z < 0 ? 33 : 192, z < 0 ? 102 : 57, z < 0 ? 172 : 43};
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x",
                  static_cast<int>(std::lround(255 + (far[0] - 255) * t)),
                  static_cast<int>(std::lround(255 + (far[1] - 255) * t)),
                  static_cast<int>(std::lround(255 + (far[2] - 255) * t)));
    return colour;
}

// Label every number when they fit, else every fifth.
bool Labelled(int number, int highest) {
    return highest <= 45 || number == 1 || number % 5 == 0;
}

double Frequencies(SvgWriter& svg, const FairnessReport& r, double top) {
    double y = Heading(svg, "frequency", top,
                       "How often each number came, against the band a fair machine keeps");
    const double height = 220, bottom = y + height;
    // A draw holds perDraw distinct numbers, so a given number is in it with probability perDraw /
    // highest.
    const Expectation e(static_cast<double>(r.draws),
                        r.highest > 0 ? static_cast<double>(r.perDraw) / r.highest : 0);
    // Half the height of the axis: four deviations, or 5% more than the farthest count needs. With
    // mean 100, deviation 10 and a count of 150 it is 52.5, so the axis runs from 47.5 to 152.5.
    double reach = 4 * e.sd;
    for (int c : r.counts) reach = std::max(reach, 1.05 * std::fabs(c - e.mean));
    // Happens when there is no spread and each count equals the mean; `at` divides by reach.
    if (reach <= 0) reach = 1;
    // SVG's y grows downwards, so mean - reach lands on the bottom edge, mean + reach at the top
    // and the mean halfway.
    auto at = [&](double v) { return bottom - (v - (e.mean - reach)) / (2 * reach) * height; };
    // The wide band goes first, since the narrower one, the mean line and the bars are painted
    // over it.
    svg.Rect(kLeft, at(e.mean + 3 * e.sd), kPlotWidth,
             at(e.mean - 3 * e.sd) - at(e.mean + 3 * e.sd), "#e9eff8", {{"class", "band3"}});
    svg.Rect(kLeft, at(e.mean + 2 * e.sd), kPlotWidth,
             at(e.mean - 2 * e.sd) - at(e.mean + 2 * e.sd), "#d2deef", {{"class", "band2"}});
    svg.Line(kLeft, at(e.mean), kRight, at(e.mean), kGrey, 1, {{"stroke-dasharray", "4 3"}});
    for (int k : {-3, -2, 0, 2, 3}) {
        const double v = e.mean + k * e.sd;
        svg.Text(kLeft - 6, at(v) + 4, Count(v), 10, {{"text-anchor", "end"}, {"fill", kInk}});
        svg.Text(kRight + 4, at(v) + 4,
                 k == 0 ? "expected" : (k > 0 ? "+" : "−") + std::to_string(std::abs(k)) + "σ", 10,
                 {{"fill", kGrey}});
    }
    const double step = kPlotWidth / std::max(r.highest, 1);
    for (int n = 1; n <= r.highest; ++n) {
        const double count = r.counts[static_cast<size_t>(n - 1)];
        const double z = std::fabs(e.z(count));
        const double x = kLeft + (n - 1) * step;
        // A bar grows up or down from the mean line, so its top is the smaller y of the two ends.
        // The minimum height of 0.5 keeps a count equal to the expectation visible. The colour
        // goes by the size of z alone, while the text keeps its sign.
        svg.Rect(x + step * 0.12, std::min(at(count), at(e.mean)), step * 0.76,
                 std::max(std::fabs(at(count) - at(e.mean)), 0.5),
                 z > 3   ? kFail
                 : z > 2 ? "#e0a030"
                         : "#4a6fa5",
                 {{"class", "bar"}},
                 "number " + std::to_string(n) + ": " + Fixed(count, 0) + " times (expected " +
                     Count(e.mean) + ", z " + Fixed(e.z(count), 2) + ")");
        if (Labelled(n, r.highest))
            svg.Text(x + step / 2, bottom + 12, std::to_string(n), 9,
                     {{"text-anchor", "middle"}, {"fill", kInk}});
    }
    svg.Text(kLeft, bottom + 28,
             "each number's count over " + std::to_string(r.draws) +
                 " draws (the bonus included); bands ±2σ and ±3σ around the expected " +
                 Count(e.mean) + "; p=" + PValue(r.frequency.p),
             11, {{"fill", kGrey}});
    svg.Close();
    return bottom + 40;
}

std::string Ordinal(size_t position) {
    static const char* const suffix[] = {"th", "st", "nd", "rd"};
    // Numbers whose tens digit is 1 take "th" whatever their last digit: 11th, 12th and 112th, but
    // 21st and 22nd.
    const size_t last = position % 10;
    return std::to_string(position) +
           (last < 4 && (position % 100) / 10 != 1 ? suffix[last] : suffix[0]);
}

double Positions(SvgWriter& svg, const FairnessReport& r, double top) {
    double y = Heading(svg, "positions", top,
                       "Which number came at each position: its count against the expected");
    const double row = 24, step = kPlotWidth / std::max(r.highest, 1);
    // One position holds one number, hence 1 / highest and not the perDraw share used for the
    // frequencies. 1000 draws from 1..45 expect 22.2 per cell with a spread of 4.66, so a count of
    // 32 has z 2.1.
    const Expectation e(static_cast<double>(r.draws), r.highest > 0 ? 1.0 / r.highest : 0);
    for (size_t j = 0; j < r.byPosition.size(); ++j) {
        const double rowTop = y + static_cast<double>(j) * row;
        svg.Text(kLeft - 6, rowTop + row / 2 + 4, Ordinal(j + 1), 11,
                 {{"text-anchor", "end"}, {"fill", kInk}});
        for (int n = 1; n <= r.highest; ++n) {
            // Each row of byPosition must hold at least `highest` counts, number n at index n - 1.
            const double count = r.byPosition[j][static_cast<size_t>(n - 1)];
            svg.Rect(kLeft + (n - 1) * step, rowTop, step, row, Diverging(e.z(count)),
                     {{"class", "cell"}, {"stroke", "#ffffff"}, {"stroke-width", "0.5"}},
                     Ordinal(j + 1) + " number " + std::to_string(n) + ": " + Fixed(count, 0) +
                         " times (expected " + Count(e.mean) + ", z " + Fixed(e.z(count), 2) + ")");
        }
    }
    const double bottom = y + static_cast<double>(r.byPosition.size()) * row;
    for (int n = 1; n <= r.highest; ++n)
        if (Labelled(n, r.highest))
            svg.Text(kLeft + (n - 0.5) * step, bottom + 12, std::to_string(n), 9,
                     {{"text-anchor", "middle"}, {"fill", kInk}});
    // The scale: z from -3 to +3 in thirteen steps.
    const double legend = bottom + 26, swatch = 22;
    for (int k = -6; k <= 6; ++k)
        svg.Rect(kLeft + 130 + (k + 6) * swatch, legend, swatch, 12, Diverging(k / 2.0),
                 {{"stroke", "#cccccc"}, {"stroke-width", "0.5"}});
    svg.Text(kLeft + 124, legend + 10, "fewer  −3σ", 10, {{"text-anchor", "end"}, {"fill", kInk}});
    // The thirteen swatches span 130 to 416 from the left edge, and both captions keep 6 units
    // away from them. A change of swatch width moves this caption, but not the note at 480.
    svg.Text(kLeft + 136 + 13 * swatch, legend + 10, "+3σ  more", 10, {{"fill", kInk}});
    svg.Text(kLeft + 480, legend + 10,
             "rows: the position in order of arrival; columns: the numbers", 11, {{"fill", kGrey}});
    svg.Close();
    return legend + 30;
}

double Overlaps(SvgWriter& svg, const FairnessReport& r, double top) {
    double y =
        Heading(svg, "overlap", top,
                "Numbers shared by successive draws, against the hypergeometric expectation");
    // The extra 14 leave room for the figures above the tallest bar, which reaches the full
    // height.
    const double height = 180, bottom = y + 14 + height;
    const auto& observed = r.overlap.observed;
    const auto& expected = r.overlap.expected;
    // Starting at 1 avoids a division by zero when there are no overlaps to show. Observed and
    // expected share one scale, so their heights can be compared directly; `expected` must be at
    // least as long as `observed`.
    double most = 1;
    for (size_t m = 0; m < observed.size(); ++m) most = std::max({most, observed[m], expected[m]});
    const double group = kPlotWidth / static_cast<double>(std::max<size_t>(observed.size(), 1));
    // The two bars meet at the group's centre and take at most 60% of its width. Overlaps 0 to 6
    // make seven groups of 121.4, with bars 36.4 wide.
    const double bar = std::min(group * 0.3, 60.0);
    for (size_t m = 0; m < observed.size(); ++m) {
        const double x = kLeft + static_cast<double>(m) * group + group / 2;
        const double ho = observed[m] / most * height, he = expected[m] / most * height;
        svg.Rect(x - bar, bottom - ho, bar, ho, "#4a6fa5", {{"class", "observed"}},
                 std::to_string(m) + " shared: " + Fixed(observed[m], 0) + " times");
        svg.Rect(x, bottom - he, bar, he, "#ffffff",
                 {{"class", "expected"}, {"stroke", kGrey}, {"stroke-dasharray", "3 2"}},
                 std::to_string(m) + " shared: " + Fixed(expected[m], 1) + " expected");
        svg.Text(x, bottom - std::max(ho, he) - 5,
                 Fixed(observed[m], 0) + " / " + Fixed(expected[m], expected[m] < 1 ? 2 : 1), 10,
                 {{"text-anchor", "middle"}, {"fill", kInk}});
        svg.Text(x, bottom + 14, std::to_string(m) + " shared", 11,
                 {{"text-anchor", "middle"}, {"fill", kInk}});
    }
    svg.Line(kLeft, bottom, kRight, bottom, kInk);
    const double key = bottom + 32;
    svg.Rect(kLeft, key - 10, 12, 12, "#4a6fa5");
    svg.Text(kLeft + 18, key, "observed", 11, {{"fill", kInk}});
    svg.Rect(kLeft + 100, key - 10, 12, 12, "#ffffff", {{"stroke", kGrey}});
    svg.Text(kLeft + 118, key, "expected of independent draws", 11, {{"fill", kInk}});
    // n draws in a row form n - 1 successive pairs. The p belongs to the test after its pooling of
    // rare overlaps, whereas the bars show the counts before it.
    svg.Text(kLeft + 330, key,
             "pairs of successive draws: " + Fixed(r.draws > 0 ? r.draws - 1.0 : 0, 0) +
                 "; p=" + PValue(r.overlap.fit.p),
             11, {{"fill", kGrey}});
    svg.Close();
    return key + 20;
}

double Tests(SvgWriter& svg, const FairnessReport& r, double top) {
    double y = Heading(svg, "tests", top,
                       "Every test's p, against the pass line p ≥ " + Fixed(kFairnessPassLine, 3));
    const double row = 20, scaleLeft = 580, scaleRight = 880;
    // -log10 p from 0 (p = 1) to 4 (p = 0.0001), smaller p clipped at the right.
    auto at = [&](double p) {
        // The floor of 1e-300 keeps the logarithm finite when p is 0. A p of 0.01 has depth 2 of 4
        // and lands halfway, at 730.
        const double depth = std::clamp(-std::log10(std::max(p, 1e-300)), 0.0, 4.0);
        return scaleLeft + depth / 4 * (scaleRight - scaleLeft);
    };
    const SvgWriter::Attributes head = {{"font-weight", "bold"}, {"fill", kInk}};
    svg.Text(kLeft, y + 12, "test", 11, head);
    svg.Text(260, y + 12, "statistic", 11, head);
    svg.Text(500, y + 12, "p", 11, head);
    // The decimals follow from the power of ten: for 0.01, log10(100) is 2 and 4 - 2 gives two
    // decimals; 0.0001 gets four. From 0.1 up one decimal is enough.
    for (double p : {1.0, 0.1, 0.01, 0.001, 0.0001})
        svg.Text(at(p), y + 12, Fixed(p, p < 0.1 ? 4 - static_cast<int>(std::log10(p * 1e4)) : 1),
                 9, {{"text-anchor", "middle"}, {"fill", kGrey}});
    y += row;
    // Taken below the column heads, so the pass line spans only the rows of tests.
    const double tableTop = y;
    for (const auto& v : r.verdicts) {
        // A p exactly on the line passes, as in the verdict under the title; the two comparisons
        // have to stay the same or the picture would contradict itself.
        const bool pass = v.p >= kFairnessPassLine;
        svg.Open("g", {{"class", "test"}});
        svg.Text(kLeft, y + 14, v.test, 11, {{"class", "name"}, {"fill", kInk}});
        svg.Text(260, y + 14, v.statistic, 11, {{"class", "statistic"}, {"fill", kInk}});
        svg.Text(500, y + 14, PValue(v.p), 11, {{"class", "p"}, {"fill", kInk}});
        // The smaller the p, the longer the bar: p = 1 has no width, and a failing bar reaches
        // beyond the pass line.
        svg.Rect(scaleLeft, y + 5, at(v.p) - scaleLeft, row - 10, pass ? kPass : kFail);
        svg.Text(kRight - 30, y + 14, pass ? "pass" : "FAIL", 11,
                 {{"class", "verdict"}, {"fill", pass ? kPass : kFail}});
        svg.Close();
        y += row;
    }
    // Drawn after the rows so that the line stays visible across the bars.
    svg.Line(at(kFairnessPassLine), tableTop, at(kFairnessPassLine), y, kFail, 1.5,
             {{"class", "pass-line"}});
    svg.Text(kLeft, y + 16,
             "bars: how far each p lies below 1 (log scale); the red line is the pass line", 11,
             {{"fill", kGrey}});
    svg.Close();
    return y + 30;
}

}  // namespace

std::string FairnessSvg(const FairnessReport& r, const std::string& title) {
    SvgWriter svg;
    svg.Element("title", {}, "Fairness of " + title);
    svg.Text(kLeft, 34, "Fairness of " + title, 20, {{"font-weight", "bold"}, {"fill", kInk}});
    const FairnessVerdict& weakest = r.weakest();
    const bool pass = weakest.p >= kFairnessPassLine;
    svg.Text(kLeft, 58,
             std::to_string(r.draws) + " completed draws of the numbers 1.." +
                 std::to_string(r.highest) + "; smallest p " + PValue(weakest.p) + " (" +
                 weakest.test + "): " + (pass ? "every test passes" : "a test fails"),
             13, {{"fill", pass ? kPass : kFail}});
    double y = 80;
    y = Frequencies(svg, r, y);
    y = Positions(svg, r, y);
    y = Overlaps(svg, r, y);
    y = Tests(svg, r, y);
    // The height is known only after the last part, so it is given to the writer at the end.
    return svg.Finish(kWidth, y, "#ffffff");
}

}  // namespace app
