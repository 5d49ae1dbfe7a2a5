// The draw command's CSV reader (--read-csv) on any text, split at '\x1e' into up to three
// files merged by draw index: every file is read whole or refused with a message naming its
// line, and what is read holds only draws the report can take (its mode's count of distinct
// numbers in range, finite times), comes back the same through the CSV line, merges in order,
// and gives a summary and a picture without a nan or an inf.
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "app/DrawCommand.h"
#include "app/FairnessPlot.h"
#include "app/FairnessReport.h"
#include "game/data/GameModes.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using app::NumberedDraw;

void CheckDraw(const game::GameMode& mode, const NumberedDraw& d) {
    const auto& r = d.result;
    if (d.index < 0 || !std::isfinite(r.gameSeconds) || r.gameSeconds < 0 ||
        !std::isfinite(r.wallSeconds) || r.wallSeconds < 0 || r.restarts < 0)
        fuzz::Fail();
    if (!r.completed) {
        if (!r.numbers.empty()) fuzz::Fail();
        return;
    }
    if (static_cast<int>(r.numbers.size()) != mode.setSize()) fuzz::Fail();
    if (std::set<int>(r.numbers.begin(), r.numbers.end()).size() != r.numbers.size()) fuzz::Fail();
    for (int n : r.numbers)
        if (n < 1 || n > mode.balls) fuzz::Fail();
}

// Written as a CSV line and read back, a draw keeps every field (the times to the line's
// decimals).
void CheckRoundTrip(const std::string& mode, const NumberedDraw& d) {
    std::istringstream line(app::CsvLine(mode, d));
    std::string again = mode, error;
    std::vector<NumberedDraw> read;
    if (!app::ReadCsvDraws(line, again, read, error) || read.size() != 1) fuzz::Fail();
    const auto &a = d.result, &b = read[0].result;
    if (read[0].index != d.index || read[0].seed != d.seed || b.numbers != a.numbers ||
        b.rate != a.rate || b.completed != a.completed || b.restarts != a.restarts ||
        std::fabs(b.gameSeconds - a.gameSeconds) > 0.0005 + 1e-12 * a.gameSeconds)
        fuzz::Fail();
}

bool Finite(const std::string& text) {
    return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    std::vector<std::string> names;
    std::vector<std::vector<NumberedDraw>> parts;
    std::string mode;
    for (size_t start = 0; start <= text.size() && parts.size() < 3;) {
        const size_t end = std::min(text.find('\x1e', start), text.size());
        std::istringstream file(text.substr(start, end - start));
        std::string error;
        parts.emplace_back();
        names.push_back("file" + std::to_string(parts.size()));
        if (!app::ReadCsvDraws(file, mode, parts.back(), error)) {
            if (error.find("line ") == std::string::npos) fuzz::Fail();
            return 0;
        }
        start = end + 1;
    }
    if (mode.empty()) return 0;  // no draw in any file
    const game::GameMode* m = game::GameModes::Shipped().Find(mode);
    if (!m) fuzz::Fail();
    for (const auto& part : parts)
        for (const auto& d : part) {
            CheckDraw(*m, d);
            CheckRoundTrip(mode, d);
        }
    std::vector<NumberedDraw> merged;
    std::string error;
    if (!app::MergeDraws(names, parts, merged, error)) {
        if (error.find("draw ") != 0) fuzz::Fail();
        return 0;
    }
    for (size_t i = 1; i < merged.size(); ++i)
        if (merged[i].index <= merged[i - 1].index ||
            (parts.size() > 1 && merged[i].index != merged[i - 1].index + 1))
            fuzz::Fail();
    app::DrawOptions options;
    options.mode = mode;
    options.readCsv = names;
    options.fairness = true;
    std::ostringstream summary;
    app::WriteSummary(summary, options, merged);
    if (!Finite(summary.str())) fuzz::Fail();
    std::vector<std::vector<int>> sets;
    for (const auto& d : merged)
        if (d.result.completed) sets.push_back(d.result.numbers);
    if (!Finite(app::FairnessSvg(app::MakeFairnessReport(sets, m->balls), "fuzz"))) fuzz::Fail();
    return 0;
}
