// The figures of the draw command: chi-square tails, percentiles and the fairness tests.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/DrawStats.h"

namespace app {
namespace {

TEST(ChiSquareUpperTail, MatchesTabulatedCriticalValues) {
    struct Case {
        double x;
        int degrees;
        double p;
    };
    const Case cases[] = {{3.841, 1, 0.05},   {6.635, 1, 0.01},   {18.307, 10, 0.05},
                          {60.481, 44, 0.05}, {68.710, 44, 0.01}, {112.022, 89, 0.05},
                          {1.0, 10, 0.99983}, {0.0, 5, 1.0}};
    for (const auto& c : cases) EXPECT_NEAR(ChiSquareUpperTail(c.x, c.degrees), c.p, 2e-4) << c.x;
}

// Fractional degrees (the pair test's scaled chi-square): the tails of 2a and 2a + 2 degrees
// differ by x^a e^-x / Gamma(a + 1) at x / 2.
TEST(ChiSquareUpperTail, FractionalDegreesFollowTheGammaRecurrence) {
    for (double degrees : {0.7, 2.5, 41.3, 977.6})
        for (double x : {0.5 * degrees, degrees, 1.5 * degrees}) {
            double a = degrees / 2, h = x / 2;
            double step = std::exp(a * std::log(h) - h - std::lgamma(a + 1));
            EXPECT_NEAR(ChiSquareUpperTail(x, degrees + 2) - ChiSquareUpperTail(x, degrees), step,
                        1e-9)
                << degrees << " " << x;
        }
}

TEST(NormalTwoSidedTail, MatchesTabulatedValues) {
    EXPECT_NEAR(NormalTwoSidedTail(1.959964), 0.05, 1e-6);
    EXPECT_NEAR(NormalTwoSidedTail(-3.290527), 0.001, 1e-7);
    EXPECT_NEAR(NormalTwoSidedTail(0), 1, 1e-12);
}

TEST(HypergeometricOverlap, SixOfFortyFive) {
    EXPECT_NEAR(HypergeometricOverlap(45, 6, 0), 3262623.0 / 8145060, 1e-9);  // C(39,6)/C(45,6)
    EXPECT_NEAR(HypergeometricOverlap(45, 6, 6), 1.0 / 8145060, 1e-15);
    EXPECT_EQ(HypergeometricOverlap(45, 6, 7), 0);
    double sum = 0;
    for (int m = 0; m <= 7; ++m) sum += HypergeometricOverlap(45, 7, m);
    EXPECT_NEAR(sum, 1, 1e-12);
}

TEST(Percentile, NearestRank) {
    EXPECT_DOUBLE_EQ(Percentile({5, 1, 3, 2, 4}, 0.5), 3);
    EXPECT_DOUBLE_EQ(Percentile({5, 1, 3, 2, 4}, 0.99), 5);
    EXPECT_DOUBLE_EQ(Percentile({}, 0.5), 0);
}

TEST(UniformityTests, PerfectlyEvenDrawsGiveZeroAndSkewedOnesARejection) {
    std::vector<std::vector<int>> even, skewed;
    for (int d = 0; d < 90; ++d) {
        even.push_back({d % 45 + 1, (d + 15) % 45 + 1, (d + 30) % 45 + 1});
        skewed.push_back({d % 3 + 1, d % 3 + 4, d % 3 + 7});
    }
    EXPECT_NEAR(FrequencyTest(even, 45).statistic, 0, 1e-9);
    EXPECT_NEAR(FirstNumberTest(even, 45).statistic, 0, 1e-9);
    EXPECT_EQ(FrequencyTest(even, 45).degrees, 44);
    EXPECT_LT(FrequencyTest(skewed, 45).p, 1e-6);
    EXPECT_LT(FirstNumberTest(skewed, 45).p, 1e-6);
}

// Without replacement the counts of 6 of 45 spread less than multinomial counts; the
// scaling (N-1)/(N-k) brings the statistic to chi-square with N-1 degrees of freedom.
TEST(UniformityTests, FrequencyStatisticIsScaledForDrawsWithoutReplacement) {
    std::vector<std::vector<int>> draws = {{1, 2}, {1, 3}, {2, 3}, {1, 2}};
    // counts 3,3,2 over N = 3, k = 2: Pearson 0.25, scaled by (3-1)/(3-2) = 2.
    EXPECT_NEAR(FrequencyTest(draws, 3).statistic, 0.5, 1e-9);
}

// Sets of `k` distinct numbers of 1..`highest`, each a uniform random choice.
std::vector<std::vector<int>> RandomDraws(int count, int highest, int k, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::vector<int>> draws;
    for (int d = 0; d < count; ++d) {
        std::vector<int> urn;
        for (int n = 1; n <= highest; ++n) urn.push_back(n);
        std::shuffle(urn.begin(), urn.end(), random);
        draws.emplace_back(urn.begin(), urn.begin() + k);
    }
    return draws;
}

TEST(PositionTests, KnownStatisticsOfASmallFixture) {
    // Numbers 1..3, two positions: first numbers 1, 2, 3, 1; second 2, 3, 1, 3.
    std::vector<std::vector<int>> draws = {{1, 2}, {2, 3}, {3, 1}, {1, 3}};
    auto t = PositionTests(draws, 3);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0].numbers.statistic, 0.5, 1e-12);  // counts 2, 1, 1 against 4/3 each
    EXPECT_EQ(t[0].numbers.degrees, 2);
    EXPECT_NEAR(t[0].mean, 1.75, 1e-12);
    EXPECT_NEAR(t[0].z, -0.25 / (std::sqrt(8.0 / 12) / 2), 1e-12);
    EXPECT_NEAR(t[1].mean, 2.25, 1e-12);
    // The positions are those every draw reaches.
    draws.push_back({2});
    EXPECT_EQ(PositionTests(draws, 3).size(), 1u);
}

// A machine that lets low numbers come first: the later positions' numbers stay uniform,
// but the first leans low, and only the mean's test sees a lean this small.
TEST(PositionTests, FlagALeanAtOnePositionOnly) {
    auto draws = RandomDraws(10000, 45, 7, 3);
    std::mt19937 random(4);
    for (auto& d : draws)
        if (d[0] > 40 && random() % 3 == 0) std::swap(d[0], d[6]);
    auto t = PositionTests(draws, 45);
    EXPECT_LT(t[0].z, -3.29);
    EXPECT_LT(t[0].pMean, 0.001);
    EXPECT_GT(t[6].z, 3.29);
    for (size_t j = 1; j < 6; ++j) EXPECT_GT(t[j].pMean, 0.001) << j;
    EXPECT_GT(FrequencyTest(draws, 45).p, 0.001);  // the set itself is untouched
}

TEST(PairTest, KnownStatisticOfASmallFixture) {
    // Pairs {1,2} twice and {3,4} once over the 6 pairs of 1..4, 0.5 expected each.
    auto t = PairTest({{1, 2}, {2, 1}, {3, 4}}, 4, 20);
    EXPECT_NEAR(t.statistic, (2.25 + 0.25 + 4 * 0.25) / 0.5, 1e-12);
    EXPECT_EQ(t.cells, 6);
}

// Ideal draws pass; draws in which two numbers come together too often fail, though
// every number and every position stays even.
TEST(PairTest, FlagsNumbersThatComeTogether) {
    auto ideal = RandomDraws(5000, 45, 7, 5);
    EXPECT_GT(PairTest(ideal, 45).p, 0.001);
    // Each draw holding 1 but not 2 gets 2 in place of one other number a fifth of the time.
    auto paired = ideal;
    std::mt19937 random(6);
    for (auto& d : paired) {
        bool one = std::count(d.begin(), d.end(), 1), two = std::count(d.begin(), d.end(), 2);
        if (one && !two && random() % 5 == 0)
            *std::find_if(d.begin(), d.end(), [](int n) { return n != 1; }) = 2;
    }
    auto t = PairTest(paired, 45);
    EXPECT_LT(t.p, 1e-4);
    // The ideal runs' mean lies below the number of cells less one: within a draw the
    // pairs are not independent, which is why the statistic is set beside ideal draws.
    EXPECT_LT(t.idealMean, 989 - 2 * t.idealSd / std::sqrt(200.0));
}

// Over ideal draws the pair test's p is uniform. The pairs of a draw are not independent:
// a chi-square with the ideal mean's degrees of freedom, without their spread, would give
// p below 0.02 some three times too often (20 numbers, 8 a draw: sd 29 where it says 18).
TEST(PairTest, IsCalibratedOverIdealDraws) {
    int small = 0, half = 0;
    for (uint32_t sample = 0; sample < 150; ++sample) {
        double p = PairTest(RandomDraws(300, 20, 8, 100 + sample), 20, 100, sample).p;
        small += p < 0.02;
        half += p < 0.5;
    }
    EXPECT_LT(small, 8);  // 3 expected, and 10 without the spread
    EXPECT_GT(half, 55);  // 75 expected
    EXPECT_LT(half, 95);
}

TEST(SuccessiveOverlapTest, CountsOverlapsAndFlagsRepeats) {
    auto small = SuccessiveOverlapTest({{1, 2}, {2, 3}, {4, 5}, {5, 4}}, 10);
    EXPECT_EQ(small.observed, (std::vector<double>{1, 1, 1}));
    EXPECT_NEAR(small.expected[2], 3 * HypergeometricOverlap(10, 2, 2), 1e-12);

    auto ideal = RandomDraws(10000, 45, 7, 7);
    EXPECT_GT(SuccessiveOverlapTest(ideal, 45).fit.p, 0.001);
    // A machine that now and then repeats the draw before it.
    auto repeats = ideal;
    for (size_t i = 1; i < repeats.size(); i += 50) repeats[i] = repeats[i - 1];
    EXPECT_LT(SuccessiveOverlapTest(repeats, 45).fit.p, 1e-6);
    EXPECT_GT(FrequencyTest(repeats, 45).p, 0.001);
}

}  // namespace
}  // namespace app
