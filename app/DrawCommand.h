// `lotto-machine draw`: plays whole draws headless through the real scene and reports
// the numbers, the pace, the restarts and, on request, how uniform the numbers are.
//   draw --mode ID [--seed N] [--from I] [--draws K] [--jobs J]
//        [--fairness] [--plot FILE.svg] [--csv] [--shard K/N]
//   ID is a mode of assets/scene/modes.cfg (its usage lists them)
//   --from I plays draws I to I+K-1 of the run with seed N, each exactly as in the whole run
//   draw --read-csv FILE... [--fairness] [--plot FILE.svg] [--csv]: the summary of draws
//        saved with --csv (several files merged by draw index), none played
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/DrawCsv.h"
#include "app/DrawSession.h"

namespace app {

struct DrawOptions {
    // More workers than this only crowd the machine; each holds a pipe and a process.
    static constexpr int kMostJobs = 256;

    std::string mode;
    uint32_t seed = 1;
    int from = 0;  // the index of the first draw played
    int draws = 1;
    int jobs = 1;
    bool fairness = false;
    bool csv = false;
    std::vector<std::string>
        readCsv;       // files of draws saved with --csv, to report on instead of playing
    std::string plot;  // the SVG file of the fairness report's picture
    // This run plays shard `shard` of `shards`: the draws whose index is shard - 1 modulo
    // shards, with the seeds they have in the whole run.
    int shard = 1;
    int shards = 1;
};

// Returns false with a message that names the fix for a bad or missing option.
bool ParseDrawOptions(const std::vector<std::string>& args, DrawOptions& options,
                      std::string& error);

// The indices of the draws this run plays, in order.
std::vector<int> DrawIndices(const DrawOptions& options);

// The summary and, with `fairness`, the uniformity report ending in p_frequency= and p_first=.
void WriteSummary(std::ostream& out, const DrawOptions& options,
                  const std::vector<NumberedDraw>& draws);

// The whole command; `args` are the words after "draw". Returns the exit status.
int RunDrawCommand(const std::vector<std::string>& args);

}  // namespace app
