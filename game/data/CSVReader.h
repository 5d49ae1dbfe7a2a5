// Reads the game's comma-separated data tables into rows of typed values, and lets
// callers demand a column of a given kind with an error that says how to fix the table.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

using CsvValue = std::variant<int, float, std::string>;
using CsvRow = std::map<std::string, CsvValue>;  // column name -> value, names case-sensitive

// A table that is missing or does not have the shape the game relies on.
class TableContractError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class CSVReader {
  public:
    // The splitting rules, written as the patterns they are equivalent to. The splitters
    // below do the same work by hand in linear time; the patterns stay as the reference
    // the tests and the benchmark compare against.
    //
    // A comma separates fields when an even number of quotes follows it on the line.
    static constexpr std::string_view SPLIT_RE = R"re(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))re";
    // CR LF and LF CR are one break each; a lone CR or LF is a break too.
    static constexpr std::string_view LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
    // Stripped from both ends of every field before its kind is decided.
    static constexpr std::string_view TRIM_CHARS = "\"";

    // Loads "tables/<file>.csv" from the game's resources and parses it.
    static std::vector<CsvRow> Read(const std::string& file);
    // Line 0 names the columns; every later line whose first field is not empty is a row.
    static std::vector<CsvRow> Parse(std::string_view text);

    // Every break yields a boundary, so a text ending in a break ends with an empty line.
    static std::vector<std::string> SplitLines(std::string_view text);
    // Every separator yields a boundary, so empty fields are kept; quotes stay in place.
    static std::vector<std::string> SplitLine(std::string_view line);

    // Typed access that never converts: the value must already be of the asked kind.
    static int RequireInt(const CsvRow& row, const std::string& table, std::size_t rowIndex,
                          const std::string& column);
    static float RequireFloat(const CsvRow& row, const std::string& table, std::size_t rowIndex,
                              const std::string& column);
    static void RequireAtMostRows(const std::vector<CsvRow>& rows, const std::string& table,
                                  std::size_t max);
};

}  // namespace game
