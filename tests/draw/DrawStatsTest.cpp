// The figures of the draw command: chi-square tails, percentiles and the uniformity tests.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace app
