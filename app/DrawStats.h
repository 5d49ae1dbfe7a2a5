// Figures over many draws for the draw command: percentiles of the draw time and the
// tests of fairness (every number, the number drawn at each position, the pairs within a
// draw, the overlap of successive draws).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The upper tail P(X >= x) of a chi-square variable with `degrees` degrees of freedom
// (not necessarily whole).
double ChiSquareUpperTail(double x, double degrees);
// The two-sided tail P(|Z| >= |z|) of a standard normal variable.
double NormalTwoSidedTail(double z);
// P(overlap = m) for two independent k-of-N draws: C(k,m) C(N-k,k-m) / C(N,k).
double HypergeometricOverlap(int highest, int k, int m);

// The q-quantile (0..1) of the values, by the nearest rank; 0 for no values.
double Percentile(std::vector<double> values, double q);

struct UniformityTest {
    double statistic = 0;
    int degrees = 0;
    double p = 1;
};

// Every number of every draw. Draws without replacement make the single-number counts
// less spread than multinomial ones, so Pearson's statistic is scaled by (N-1)/(N-k) to
// follow chi-square with N-1 degrees of freedom. Each draw holds k distinct numbers in 1..N.
UniformityTest FrequencyTest(const std::vector<std::vector<int>>& draws, int highest);
// The first number of every draw.
UniformityTest FirstNumberTest(const std::vector<std::vector<int>>& draws, int highest);

// The number drawn at one position of the draws (0 = first): which numbers come there
// (chi-square, N-1 degrees of freedom) and whether they lean low or high (the z of their
// mean against (N+1)/2, with the spread of a uniform number, sqrt((N^2-1)/12)).
struct PositionTest {
    UniformityTest numbers;
    double mean = 0;
    double z = 0;
    double pMean = 1;
};
// One test per position that every draw reaches.
std::vector<PositionTest> PositionTests(const std::vector<std::vector<int>>& draws, int highest);

// A statistic whose distribution is not textbook, set beside the same statistic over
// `runs` sets of ideal random draws of the same size; p comes from the chi-square, scaled
// to the ideal runs' mean and variance, that the statistic follows.
struct IdealComparison {
    double statistic = 0;
    double idealMean = 0;
    double idealSd = 0;
    int runs = 0;
    int cells = 0;
    double p = 1;
};
// Pearson's statistic of the counts of unordered pairs {a, b} within a draw, over all
// N(N-1)/2 pairs. The pairs of one draw are not independent of each other.
IdealComparison PairTest(const std::vector<std::vector<int>>& draws, int highest, int runs = 200,
                         uint32_t seed = 1);

// The overlap |draw i and draw i+1| of each successive two draws against the
// hypergeometric distribution; the overlaps are independent of each other when the draws
// are. Overlaps with an expected count below 5 are pooled with the next lower one.
struct OverlapTest {
    UniformityTest fit;
    std::vector<double> observed, expected;  // per overlap 0..k, before pooling
};
OverlapTest SuccessiveOverlapTest(const std::vector<std::vector<int>>& draws, int highest);

}  // namespace app
