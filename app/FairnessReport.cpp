/*
 * Turns the drawn numbers of a run into one report and prints it as text. MakeFairnessReport hands
 * the same sets to each statistical test, tallies the numbers, and lists outcomes as named
 * verdicts with their p. WriteFairness runs no test of its own: it reads the finished report,
 * first as readable lines, then as name=value lines. The tally depends on fields filled earlier,
 * so the order of assignments while the report is built matters.
 */
#include "app/FairnessReport.h"

#include <algorithm>

#include "app/DrawFormat.h"

namespace app {

namespace {

std::string ChiSquare(const UniformityTest& t) {
    return "chi2=" + Fixed(t.statistic, 2) + " df=" + std::to_string(t.degrees);
}

// Needs r.highest and r.perDraw set beforehand, since they size both tables. The zeroed counts row
// doubles as the template for each position's row.
void CountNumbers(FairnessReport& r, const std::vector<std::vector<int>>& sets) {
    // A negative highest would become a huge size_t, so it is held at 0 and the rows stay empty.
    r.counts.assign(static_cast<size_t>(std::max(r.highest, 0)), 0);
    r.byPosition.assign(r.perDraw, r.counts);
    for (const auto& set : sets)
        for (size_t j = 0; j < set.size(); ++j) {
            // Number n lives at index n - 1, so 45 lands at 44; anything outside 1..highest would
            // index beyond the row.
            if (set[j] < 1 || set[j] > r.highest) continue;
            const auto number = static_cast<size_t>(set[j] - 1);
            ++r.counts[number];
            // Numbers past perDraw still count in the totals but have no row of their own here.
            if (j < r.perDraw) ++r.byPosition[j][number];
        }
}

}  // namespace

// The reference points into verdicts, so it holds only until that vector changes or the report
// goes away.
const FairnessVerdict& FairnessReport::weakest() const {
    static const FairnessVerdict none;
    if (verdicts.empty()) return none;
    return *std::min_element(
        verdicts.begin(), verdicts.end(),
        [](const FairnessVerdict& a, const FairnessVerdict& b) { return a.p < b.p; });
}

FairnessReport MakeFairnessReport(const std::vector<std::vector<int>>& sets, int highest) {
    FairnessReport r;
    r.highest = highest;
    r.draws = sets.size();
    r.frequency = FrequencyTest(sets, highest);
    r.first = FirstNumberTest(sets, highest);
    r.positions = PositionTests(sets, highest);
    // CountNumbers reads this below, so byPosition gets one row for each tested position.
    r.perDraw = r.positions.size();
    r.pairs = PairTest(sets, highest);
    r.overlap = SuccessiveOverlapTest(sets, highest);
    CountNumbers(r, sets);
    r.verdicts.push_back({"frequency", ChiSquare(r.frequency), r.frequency.p});
    // Each position adds two verdicts: seven positions give 14, and with frequency, pairs and
    // overlap the list has 17.
    for (size_t j = 0; j < r.positions.size(); ++j) {
        const auto& t = r.positions[j];
        const std::string name = "position " + std::to_string(j + 1);
        r.verdicts.push_back({name + " chi2", ChiSquare(t.numbers), t.numbers.p});
        r.verdicts.push_back(
            {name + " mean", "mean=" + Fixed(t.mean, 3) + " z=" + Fixed(t.z, 2), t.pMean});
    }
    r.verdicts.push_back({"pairs",
                          "chi2=" + Fixed(r.pairs.statistic, 1) + " ideal " +
                              Fixed(r.pairs.idealMean, 1) + "±" + Fixed(r.pairs.idealSd, 1),
                          r.pairs.p});
    r.verdicts.push_back({"overlap", ChiSquare(r.overlap.fit), r.overlap.fit.p});
    return r;
}

void WriteFairness(std::ostream& out, const FairnessReport& r) {
    out << "uniformity over " << r.draws << " completed draws of numbers 1.." << r.highest
        << " (every drawn number, the bonus included)\n";
    out << "frequency: " << ChiSquare(r.frequency) << "\n";
    out << "first number: " << ChiSquare(r.first) << "\n";
    // The mean of equally likely numbers 1..highest: 45 gives 23.0 and 44 gives 22.5, where
    // dividing by 2.0 keeps the half.
    out << "by position (the number drawn j-th; mean against " << Fixed((r.highest + 1) / 2.0, 1)
        << "):\n";
    for (size_t j = 0; j < r.positions.size(); ++j) {
        const auto& t = r.positions[j];
        out << "  position " << j + 1 << ": " << ChiSquare(t.numbers)
            << " p=" << PValue(t.numbers.p) << " mean=" << Fixed(t.mean, 3)
            << " z=" << Fixed(t.z, 2) << " p_mean=" << PValue(t.pMean) << "\n";
    }
    const IdealComparison& pairs = r.pairs;
    out << "pairs within a draw: chi2=" << Fixed(pairs.statistic, 1) << " over " << pairs.cells
        << " pairs; ideal draws of the same size: mean=" << Fixed(pairs.idealMean, 1)
        << " sd=" << Fixed(pairs.idealSd, 1) << " (" << pairs.runs << " runs)\n";
    const OverlapTest& overlap = r.overlap;
    out << "overlap of successive draws (observed/expected for 0, 1, ... shared numbers):";
    // The index m is itself the count of shared numbers, so expected must be at least as long as
    // observed.
    for (size_t m = 0; m < overlap.observed.size(); ++m)
        out << " " << Fixed(overlap.observed[m], 0) << "/" << Fixed(overlap.expected[m], 1);
    out << "\n  " << ChiSquare(overlap.fit) << "\n";
    for (size_t j = 0; j < r.positions.size(); ++j) {
        out << "p_position" << j + 1 << "=" << Fixed(r.positions[j].numbers.p, 4) << "\n";
        out << "p_mean_position" << j + 1 << "=" << Fixed(r.positions[j].pMean, 4) << "\n";
    }
    out << "p_pairs=" << Fixed(pairs.p, 4) << "\n";
    out << "p_overlap=" << Fixed(overlap.fit.p, 4) << "\n";
    const FairnessVerdict& weakest = r.weakest();
    out << "p_smallest=" << Fixed(weakest.p, 4) << " (" << weakest.test << ")\n";
    out << "p_frequency=" << Fixed(r.frequency.p, 4) << "\n";
    out << "p_first=" << Fixed(r.first.p, 4) << "\n";
}

}  // namespace app
