/*
 * Measures how far drawn numbers stray from uniform chance and turns each distance into a p value.
 * Most tests sum squared deviations from expected counts and pass the sum to the chi-square tail,
 * which is computed from the incomplete gamma function. Numbers within a draw are distinct and so
 * not independent, and the tests allow for that differently: a correction factor for frequencies,
 * simulated draws for pairs, hypergeometric expectations for overlaps. Input too small to judge
 * returns early with the result's default values. No state is kept between calls.
 */
#include "app/DrawStats.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace app {

namespace {

// Regularised lower incomplete gamma P(a, x) by its series (good for x < a + 1).
double LowerSeries(double a, double x) {
    // For a = 1 and x = 0.5 the terms are 1, 0.25, 0.0417 and so on, with sum 1.2974; the factor
    // below is 0.3033, which gives 0.3935, equal to 1 - exp(-0.5).
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
        term *= x / (a + n);
        sum += term;
    }
    // Combining logarithms before the one exp keeps x^a and the gamma function from overflowing
    // when there are many degrees of freedom. It needs x > 0, which ChiSquareUpperTail ensures.
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Regularised upper incomplete gamma Q(a, x) by its continued fraction (x >= a + 1).
double UpperFraction(double a, double x) {
    // Stands in for a denominator that comes out as zero, so the recurrence can go on without
    // dividing by it.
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
        // Lentz's method: c and d follow the ratios of successive numerators and denominators, and
        // h collects their products until a factor no longer differs from 1.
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

// The draws' common length: the positions every draw reaches.
size_t CommonLength(const std::vector<std::vector<int>>& draws) {
    size_t k = draws.empty() ? 0 : draws.front().size();
    for (const auto& d : draws) k = std::min(k, d.size());
    return k;
}

size_t PairIndex(int a, int b, int highest) {
    // Ordering the two makes 7, 3 and 3, 7 share a cell: with highest 45 both give 2 * 45 + 6 =
    // 96.
    if (a > b) std::swap(a, b);
    return static_cast<size_t>((a - 1) * highest + (b - 1));
}

// Pearson's statistic of the pair counts; the cells are the pairs a < b.
double PairStatistic(const std::vector<std::vector<int>>& draws, int highest) {
    std::vector<double> counts(static_cast<size_t>(highest * highest), 0);
    double pairs = 0;
    for (const auto& d : draws)
        for (size_t i = 0; i < d.size(); ++i)
            for (size_t j = i + 1; j < d.size(); ++j)
                if (d[i] != d[j] && d[i] >= 1 && d[j] >= 1 && d[i] <= highest && d[j] <= highest) {
                    counts[PairIndex(d[i], d[j], highest)] += 1;
                    pairs += 1;
                }
    // Numbers up to 45 make 45 * 44 / 2 = 990 cells. Only the half of the table with a < b is in
    // use, and the sum below visits just that half.
    const double cells = highest * (highest - 1) / 2.0;
    const double expected = pairs / cells;
    if (expected <= 0) return 0;
    double sum = 0;
    for (int a = 1; a <= highest; ++a)
        for (int b = a + 1; b <= highest; ++b) {
            double c = counts[PairIndex(a, b, highest)];
            sum += (c - expected) * (c - expected) / expected;
        }
    return sum;
}

// Draws of the same sizes as `like`, each a uniform random choice of distinct numbers.
std::vector<std::vector<int>> IdealDraws(const std::vector<std::vector<int>>& like, int highest,
                                         std::mt19937& random) {
    std::vector<int> urn(static_cast<size_t>(highest));
    std::vector<std::vector<int>> draws;
    draws.reserve(like.size());
    for (const auto& d : like) {
        // The urn is refilled for each draw, because the swaps below leave it shuffled.
        for (int n = 0; n < highest; ++n) urn[static_cast<size_t>(n)] = n + 1;
        size_t k = std::min(d.size(), urn.size());
        for (size_t i = 0; i < k; ++i) {
            // A partial Fisher-Yates shuffle: slot i receives a random entry from those not yet
            // fixed, so the first k entries are distinct and every choice is equally likely.
            std::uniform_int_distribution<size_t> pick(i, urn.size() - 1);
            std::swap(urn[i], urn[pick(random)]);
        }
        draws.emplace_back(urn.begin(), urn.begin() + static_cast<long>(k));
    }
    return draws;
}

double LogChoose(int n, int k) {
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

}  // namespace

double NormalTwoSidedTail(double z) {
    return std::erfc(std::fabs(z) / std::sqrt(2.0));
}

double HypergeometricOverlap(int highest, int k, int m) {
    // The last condition covers sets too large to overlap so little: with highest 8 and k 6,
    // sharing 3 would need 3 other numbers where only 2 are left.
    if (m < 0 || m > k || k > highest || k - m > highest - k) return 0;
    // For highest 5, k 2 and m 1 this is 2 * 3 / 10 = 0.6. Logarithms keep the large binomials
    // from overflowing.
    return std::exp(LogChoose(k, m) + LogChoose(highest - k, k - m) - LogChoose(highest, k));
}

double ChiSquareUpperTail(double x, double degrees) {
    if (degrees <= 0) return 1;
    if (x <= 0) return 1;
    double a = degrees / 2.0, half = x / 2.0;
    // Each expansion converges quickly on its own side of a + 1. With 44 degrees a is 22, so the
    // series serves x below 46 and the fraction the rest.
    return half < a + 1 ? 1 - LowerSeries(a, half) : UpperFraction(a, half);
}

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank: the median of 4 values is the 2nd smallest, and p99 of 10 values has rank
    // ceil(9.9) = 10, the largest. The clamp keeps q = 0 from giving rank 0.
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
    // Draws that contain every number say nothing about uniformity, and the factor below would
    // divide by zero.
    if (k >= highest) return t;
    double expected = static_cast<double>(total) / highest;
    t.degrees = highest - 1;
    // Numbers within a draw cannot repeat, which makes counts vary less than independent picks
    // would: the plain sum averages highest - k instead of highest - 1. The factor restores that;
    // for 45 numbers and 7 per draw it is 44 / 38, about 1.16.
    t.statistic = PearsonStatistic(counts, expected) * (highest - 1) / (highest - k);
    t.p = ChiSquareUpperTail(t.statistic, t.degrees);
    return t;
}

namespace {

// The number at `position` of every draw that reaches it.
UniformityTest NumberAtTest(const std::vector<std::vector<int>>& draws, int highest,
                            size_t position) {
    UniformityTest t;
    std::vector<double> counts(static_cast<size_t>(highest > 0 ? highest : 0), 0);
    double seen = 0;
    for (const auto& draw : draws)
        if (draw.size() > position && draw[position] >= 1 && draw[position] <= highest) {
            counts[static_cast<size_t>(draw[position] - 1)] += 1;
            seen += 1;
        }
    if (seen == 0 || highest < 2) return t;
    t.degrees = highest - 1;
    // Each draw gives at most one number here, so the counts need no correction for distinct
    // numbers as in FrequencyTest.
    t.statistic = PearsonStatistic(counts, seen / highest);
    t.p = ChiSquareUpperTail(t.statistic, t.degrees);
    return t;
}

}  // namespace

UniformityTest FirstNumberTest(const std::vector<std::vector<int>>& draws, int highest) {
    return NumberAtTest(draws, highest, 0);
}

std::vector<PositionTest> PositionTests(const std::vector<std::vector<int>>& draws, int highest) {
    std::vector<PositionTest> tests;
    if (highest < 2) return tests;
    const double middle = (highest + 1) / 2.0;
    // The standard deviation of a uniform pick from 1..highest, about 12.99 for 45; dividing by
    // the root of n gives that of the mean.
    const double spread = std::sqrt((static_cast<double>(highest) * highest - 1) / 12.0);
    // Stops at the shortest draw, so d[j] below exists in every draw.
    for (size_t j = 0, k = CommonLength(draws); j < k; ++j) {
        PositionTest t;
        t.numbers = NumberAtTest(draws, highest, j);
        double sum = 0;
        for (const auto& d : draws) sum += d[j];
        const double n = static_cast<double>(draws.size());
        t.mean = sum / n;
        t.z = (t.mean - middle) / (spread / std::sqrt(n));
        t.pMean = NormalTwoSidedTail(t.z);
        tests.push_back(t);
    }
    return tests;
}

IdealComparison PairTest(const std::vector<std::vector<int>>& draws, int highest, int runs,
                         uint32_t seed) {
    IdealComparison t;
    if (draws.empty() || highest < 2 || runs < 2) return t;
    t.cells = highest * (highest - 1) / 2;
    t.runs = runs;
    t.statistic = PairStatistic(draws, highest);
    // The generator starts from the given seed, so the same draws give the same p on every run.
    std::mt19937 random(seed);
    double sum = 0, squares = 0;
    for (int r = 0; r < runs; ++r) {
        double ideal = PairStatistic(IdealDraws(draws, highest, random), highest);
        sum += ideal;
        squares += ideal * ideal;
    }
    t.idealMean = sum / runs;
    // Rounding could push the difference slightly below zero, where the square root would fail.
    const double variance = std::max(0.0, (squares - sum * sum / runs) / (runs - 1));
    t.idealSd = std::sqrt(variance);
    if (variance <= 0 || t.idealMean <= 0) return t;
    // c * chi2(nu) with the ideal mean c * nu and variance 2 c^2 nu.
    const double scale = variance / (2 * t.idealMean);
    // With an ideal mean of 990 and variance of 2200, scale is 1.111 and the degrees are 891;
    // dividing the statistic by the scale makes it comparable to an ordinary chi-square.
    t.p = ChiSquareUpperTail(t.statistic / scale, t.idealMean / scale);
    return t;
}

OverlapTest SuccessiveOverlapTest(const std::vector<std::vector<int>>& draws, int highest) {
    OverlapTest t;
    const size_t k = CommonLength(draws);
    if (draws.size() < 2 || k == 0 || static_cast<int>(k) >= highest) return t;
    t.observed.assign(k + 1, 0);
    for (size_t i = 0; i + 1 < draws.size(); ++i) {
        size_t shared = 0;
        for (size_t a = 0; a < k; ++a)
            shared += std::count(draws[i + 1].begin(), draws[i + 1].begin() + static_cast<long>(k),
                                 draws[i][a]);
        // A number repeated within a draw could be counted more than once; the limit keeps the
        // index inside the k + 1 cells.
        t.observed[std::min(shared, k)] += 1;
    }
    const double pairs = static_cast<double>(draws.size() - 1);
    for (size_t m = 0; m <= k; ++m)
        t.expected.push_back(
            pairs * HypergeometricOverlap(highest, static_cast<int>(k), static_cast<int>(m)));
    // Pool the rare large overlaps downwards until each cell expects at least 5.
    std::vector<double> observed = t.observed, expected = t.expected;
    // Expected counts of 60, 30, 8, 1.5 and 0.5 become 60, 30 and 10, so df is 2. Stopping at two
    // cells leaves at least one degree of freedom. The copies are pooled, and t keeps the full
    // cells for the report.
    while (expected.size() > 2 && expected.back() < 5) {
        expected[expected.size() - 2] += expected.back();
        observed[observed.size() - 2] += observed.back();
        expected.pop_back();
        observed.pop_back();
    }
    for (size_t m = 0; m < expected.size(); ++m)
        if (expected[m] > 0)
            t.fit.statistic +=
                (observed[m] - expected[m]) * (observed[m] - expected[m]) / expected[m];
    t.fit.degrees = static_cast<int>(expected.size()) - 1;
    t.fit.p = ChiSquareUpperTail(t.fit.statistic, t.fit.degrees);
    return t;
}

}  // namespace app
