// The draw command's CSV files: one line per draw, written with --csv and read back with
// --read-csv (several files, as the shards of one run write them, merge by draw index).
// The columns are an interface outside scripts read: new ones go at the end.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "app/DrawSession.h"

namespace app {

struct NumberedDraw {
    int index = 0;
    uint32_t seed = 0;
    DrawResult result;
};

// The CSV line of one draw (columns as in the header).
std::string CsvHeader();
std::string CsvLine(const std::string& mode, const NumberedDraw& draw);
// Reads the draws of a file written with --csv; the mode is the file's (it must match
// `mode` when that is set). Every field is read strictly: a completed draw holds its mode's
// count of distinct numbers in range (and the bonus when the mode has one), a stuck draw
// none, the times are finite and not negative. Returns false with a message naming the line
// and the column of the first bad field.
bool ReadCsvDraws(std::istream& in, std::string& mode, std::vector<NumberedDraw>& draws,
                  std::string& error);

// The draws of several files (`names` for the messages), merged in order of draw index.
// Refuses a draw index that comes twice and, when there are several files, one missing
// between the smallest and the largest, saying which and where.
bool MergeDraws(const std::vector<std::string>& names, std::vector<std::vector<NumberedDraw>> parts,
                std::vector<NumberedDraw>& merged, std::string& error);

}  // namespace app
