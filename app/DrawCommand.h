// `lotto-machine draw`: plays whole draws headless through the real scene and reports
// the numbers, the pace, the restarts and, on request, how uniform the numbers are.
//   draw --mode sel6in45|sel5in60|sel5in90 [--seed N] [--from I] [--draws K] [--jobs J]
//        [--fairness] [--csv]
//   --from I plays draws I to I+K-1 of the run with seed N, each exactly as in the whole run
//   draw --read-csv FILE [--fairness]: the summary of draws saved with --csv, none played
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "app/DrawSession.h"

namespace app {

struct DrawOptions {
    std::string mode;
    uint32_t seed = 1;
    int from = 0;  // the index of the first draw played
    int draws = 1;
    int jobs = 1;
    bool fairness = false;
    bool csv = false;
    std::string readCsv;  // a file of draws saved with --csv, to report on instead of playing
};

// Returns false with a message that names the fix for a bad or missing option.
bool ParseDrawOptions(const std::vector<std::string>& args, DrawOptions& options,
                      std::string& error);

struct NumberedDraw {
    int index = 0;
    uint32_t seed = 0;
    DrawResult result;
};

// The CSV line of one draw (columns as in the header).
std::string CsvHeader();
std::string CsvLine(const std::string& mode, const NumberedDraw& draw);
// Reads the draws of a file written with --csv; the mode is the file's (it must match
// `mode` when that is set). Returns false with a message naming the bad line.
bool ReadCsvDraws(std::istream& in, std::string& mode, std::vector<NumberedDraw>& draws,
                  std::string& error);
// The summary and, with `fairness`, the uniformity report ending in p_frequency= and p_first=.
void WriteSummary(std::ostream& out, const DrawOptions& options,
                  const std::vector<NumberedDraw>& draws);

// The whole command; `args` are the words after "draw". Returns the exit status.
int RunDrawCommand(const std::vector<std::string>& args);

}  // namespace app
