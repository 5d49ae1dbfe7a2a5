// The fairness report of a run, worked out once from its completed draws: the text the draw
// command prints (ending in the p_...= lines scripts read) and the picture of --plot both
// come from it.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "app/DrawStats.h"

namespace app {

// Every p of the report at least this passes: see docs/fairness.md for why this line.
constexpr double kFairnessPassLine = 0.001;

struct FairnessVerdict {
    std::string test;       // "position 3 mean"
    std::string statistic;  // "chi2=41.02 df=44"
    double p = 1;
};

struct FairnessReport {
    int highest = 0;                           // the numbers 1..highest
    size_t draws = 0;                          // completed draws
    size_t perDraw = 0;                        // the numbers every draw holds, the bonus included
    std::vector<int> counts;                   // how often each number (index number - 1) came
    std::vector<std::vector<int>> byPosition;  // [position][number - 1]
    UniformityTest frequency, first;
    std::vector<PositionTest> positions;
    IdealComparison pairs;
    OverlapTest overlap;
    std::vector<FairnessVerdict> verdicts;  // every test, in the report's order
    // The verdict with the smallest p (the first of equals).
    const FairnessVerdict& weakest() const;
};

// `sets` are the completed draws' numbers in order of arrival, in order of draw index.
FairnessReport MakeFairnessReport(const std::vector<std::vector<int>>& sets, int highest);
void WriteFairness(std::ostream& out, const FairnessReport& report);

}  // namespace app
