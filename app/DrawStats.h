// Figures over many draws for the draw command: percentiles of the draw time and the
// chi-square tests of uniformity (every number, and the first number drawn).
#pragma once

#include <string>
#include <vector>

namespace app {

// The upper tail P(X >= x) of a chi-square variable with `degrees` degrees of freedom.
double ChiSquareUpperTail(double x, int degrees);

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

}  // namespace app
