#include "app/DrawStats.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Regularised lower incomplete gamma P(a, x) by its series (good for x < a + 1).
double LowerSeries(double a, double x) {
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
        term *= x / (a + n);
        sum += term;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Regularised upper incomplete gamma Q(a, x) by its continued fraction (x >= a + 1).
double UpperFraction(double a, double x) {
    const double tiny = 1e-300;
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-15) break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

double PearsonStatistic(const std::vector<double>& counts, double expected) {
    double sum = 0;
    for (double c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

}  // namespace

double ChiSquareUpperTail(double x, int degrees) {
    if (degrees <= 0) return 1;
    if (x <= 0) return 1;
    double a = degrees / 2.0, half = x / 2.0;
    return half < a + 1 ? 1 - LowerSeries(a, half) : UpperFraction(a, half);
}

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

UniformityTest FrequencyTest(const std::vector<std::vector<int>>& draws, int highest) {
    UniformityTest t;
    if (draws.empty() || highest < 2) return t;
    std::vector<double> counts(static_cast<size_t>(highest), 0);
    size_t total = 0;
    for (const auto& draw : draws)
        for (int n : draw)
            if (n >= 1 && n <= highest) {
                counts[static_cast<size_t>(n - 1)] += 1;
                ++total;
            }
    double k = static_cast<double>(total) / static_cast<double>(draws.size());
    if (k >= highest) return t;
    double expected = static_cast<double>(total) / highest;
    t.degrees = highest - 1;
    t.statistic = PearsonStatistic(counts, expected) * (highest - 1) / (highest - k);
    t.p = ChiSquareUpperTail(t.statistic, t.degrees);
    return t;
}

UniformityTest FirstNumberTest(const std::vector<std::vector<int>>& draws, int highest) {
    std::vector<std::vector<int>> firsts;
    for (const auto& draw : draws)
        if (!draw.empty()) firsts.push_back({draw.front()});
    UniformityTest t;
    if (firsts.empty() || highest < 2) return t;
    std::vector<double> counts(static_cast<size_t>(highest), 0);
    for (const auto& f : firsts)
        if (f[0] >= 1 && f[0] <= highest) counts[static_cast<size_t>(f[0] - 1)] += 1;
    t.degrees = highest - 1;
    t.statistic = PearsonStatistic(counts, static_cast<double>(firsts.size()) / highest);
    t.p = ChiSquareUpperTail(t.statistic, t.degrees);
    return t;
}

}  // namespace app
