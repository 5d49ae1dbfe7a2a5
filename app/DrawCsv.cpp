/*
 * Reads and writes draws as CSV rows and merges the rows of several files into one run.
 * ReadCsvDraws splits a line, looks up its mode, then has ReadRow check the fields through a
 * RowReader; the first bad field ends the reading with a message naming its line and column.
 * MergeDraws orders what was read by index and refuses duplicates and, across files, gaps. The
 * column table, the enum beside it and CsvLine share one order and must change together.
 */
#include "app/DrawCsv.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include "app/DrawFormat.h"
#include "game/data/GameModes.h"
#include "platform/core/Numbers.h"

namespace app {

namespace {

const game::GameMode* ModeOf(const std::string& mode) {
    return game::GameModes::Shipped().Find(mode);
}

bool HasBonus(const game::GameMode& mode, const DrawResult& r) {
    return mode.lucky && static_cast<int>(r.numbers.size()) > mode.drawn;
}

// The fields of one CSV line; a field in double quotes may hold commas.
std::vector<std::string> CsvFields(const std::string& line) {
    // Starts with one field, so even an empty line has a fields[0]. Quotes are dropped, and so is
    // the carriage return of a Windows line end: 4,"a,b",7 gives the three fields 4, then a,b,
    // then 7.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"')
            quoted = !quoted;
        else if (ch == ',' && !quoted)
            fields.emplace_back();
        else if (ch != '\r')
            fields.back() += ch;
    }
    return fields;
}

const char* const kColumns[] = {"draw", "seed",   "mode",   "numbers",  "bonus",
                                "rate", "game_s", "wall_s", "restarts", "status"};
constexpr size_t kColumnCount = std::size(kColumns);
enum Column : size_t {
    kDraw,
    kSeed,
    kMode,
    kNumbers,
    kBonus,
    kRate,
    kGame,
    kWall,
    kRestarts,
    kStatus
};

constexpr double kMostSeconds = 1e9;
// Below the 2147483647 that a 32-bit int can hold, as ReadRow casts the count to int.
constexpr long long kMostRestarts = 1000000000;

// One line's fields, read column by column; the first bad one leaves its message.
class RowReader {
  public:
    // The fields are indexed without a check, so the row must have at least kColumnCount of them;
    // ReadCsvDraws sees to that first.
    RowReader(int line, std::vector<std::string> fields, std::string& error)
        : line_(line), fields_(std::move(fields)), error_(error) {}

    const std::string& field(Column c) const { return fields_[c]; }

    // Returns false so that a check can end with `return Fail(...)`. The message counts columns
    // from 1: kMode is 2 and shows as column 3.
    bool Fail(Column c, const std::string& what) {
        error_ = "line " + std::to_string(line_) + ", column " + std::to_string(c + 1) + " (" +
                 kColumns[c] + "): " + (fields_[c].empty() ? "nothing" : "\"" + fields_[c] + "\"") +
                 " " + what;
        return false;
    }

    bool Whole(Column c, long long min, long long max, long long& out) {
        auto v = platform::ParseWholeNumber(fields_[c], min, max);
        if (!v)
            return Fail(
                c, "is no whole number from " + std::to_string(min) + " to " + std::to_string(max));
        out = *v;
        return true;
    }

    bool Seconds(Column c, double& out) {
        auto v = platform::ParseDecimal(fields_[c], 0, kMostSeconds);
        if (!v) return Fail(c, "is no number of seconds from 0 to " + Fixed(kMostSeconds, 0));
        out = *v;
        return true;
    }

    // Numbers 1..highest separated by one blank each, `count` of them.
    bool BallNumbers(Column c, int highest, size_t count, std::vector<int>& out) {
        const std::string& text = fields_[c];
        if (count == 0 && !text.empty()) return Fail(c, "is given where there is none");
        std::vector<int> numbers;
        // For "3 17 42" the pieces end at 1, 4 and 7, the last being the text's length because no
        // blank follows; start then becomes 8, past the end, and the loop stops.
        for (size_t start = 0; count > 0 && start <= text.size();) {
            size_t end = std::min(text.find(' ', start), text.size());
            auto n = platform::ParseWholeNumber(std::string_view(text).substr(start, end - start),
                                                1, highest);
            if (!n)
                return Fail(c, "holds no numbers from 1 to " + std::to_string(highest) +
                                   " with one blank between each");
            numbers.push_back(static_cast<int>(*n));
            start = end + 1;
        }
        if (numbers.size() != count)
            return Fail(c, "holds " + std::to_string(numbers.size()) + " numbers, not " +
                               std::to_string(count));
        // Appended, not assigned, so the bonus read by a second call lands after the set.
        out.insert(out.end(), numbers.begin(), numbers.end());
        return true;
    }

  private:
    int line_;
    std::vector<std::string> fields_;
    std::string& error_;
};

bool ReadRow(RowReader& row, const game::GameMode& mode, NumberedDraw& d) {
    long long index = 0, restarts = 0;
    if (!row.Whole(kDraw, 0, std::numeric_limits<int>::max(), index)) return false;
    auto seed = platform::ParseSeed(row.field(kSeed));
    if (!seed) return row.Fail(kSeed, std::string("is no seed: ") + platform::kSeedRule);
    const std::string& status = row.field(kStatus);
    if (status != "completed" && status != "stuck")
        return row.Fail(kStatus, "is neither completed nor stuck");
    d.index = static_cast<int>(index);
    d.seed = *seed;
    d.result.completed = status == "completed";
    auto& numbers = d.result.numbers;
    if (d.result.completed) {
        if (!row.BallNumbers(kNumbers, mode.balls, static_cast<size_t>(mode.drawn), numbers) ||
            !row.BallNumbers(kBonus, mode.balls, mode.lucky ? 1 : 0, numbers))
            return false;
        // Taken after both reads, since an insert may invalidate iterators. It points at the
        // bonus, or at the end for a mode without one.
        const auto drawn = numbers.begin() + mode.drawn;
        if (std::set<int>(numbers.begin(), drawn).size() != static_cast<size_t>(mode.drawn))
            return row.Fail(kNumbers, "draws a number twice");
        if (mode.lucky && std::find(numbers.begin(), drawn, numbers.back()) != drawn)
            return row.Fail(kBonus, "is one of the draw's numbers");
    } else if (!row.field(kNumbers).empty() || !row.field(kBonus).empty()) {
        return row.Fail(row.field(kNumbers).empty() ? kBonus : kNumbers,
                        "is given for a stuck draw, which drew no set");
    }
    d.result.rate = row.field(kRate);
    if (!row.Seconds(kGame, d.result.gameSeconds) || !row.Seconds(kWall, d.result.wallSeconds) ||
        !row.Whole(kRestarts, 0, kMostRestarts, restarts))
        return false;
    d.result.restarts = static_cast<int>(restarts);
    return true;
}

}  // namespace

bool ReadCsvDraws(std::istream& in, std::string& mode, std::vector<NumberedDraw>& draws,
                  std::string& error) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        auto fields = CsvFields(line);
        // Headers are skipped wherever they stand, so files joined end to end read as one.
        if (line.empty() || fields[0] == kColumns[kDraw]) continue;  // a blank line, a header
        const std::string where = "line " + std::to_string(number);
        if (fields.size() < kColumnCount) {
            error = where + " has " + std::to_string(fields.size()) + " columns, not the " +
                    std::to_string(kColumnCount) + " of " + CsvHeader() + ": " + line;
            return false;
        }
        const game::GameMode* m = ModeOf(fields[kMode]);
        // An empty mode is filled by the first row; from then on each row must match it.
        if (!m || (!mode.empty() && fields[kMode] != mode)) {
            error = where + ", column 3 (mode): \"" + fields[kMode] + "\" is no draw of " +
                    (mode.empty() ? game::GameModes::Shipped().IdList() : mode);
            return false;
        }
        mode = fields[kMode];
        RowReader row(number, std::move(fields), error);
        NumberedDraw d;
        if (!ReadRow(row, *m, d)) return false;
        draws.push_back(std::move(d));
    }
    // getline stops at the end of the file and on an error alike; bad() tells a read error apart.
    if (in.bad()) {
        error = "reading stopped after line " + std::to_string(number);
        return false;
    }
    return true;
}

// `names` and `parts` go together by position. The draws are moved out of `parts`, and `merged` is
// replaced only when the checks have passed.
bool MergeDraws(const std::vector<std::string>& names, std::vector<std::vector<NumberedDraw>> parts,
                std::vector<NumberedDraw>& merged, std::string& error) {
    struct Place {
        int index;
        size_t part;
        size_t row;
    };
    std::vector<Place> order;
    for (size_t p = 0; p < parts.size(); ++p)
        for (size_t r = 0; r < parts[p].size(); ++r) order.push_back({parts[p][r].index, p, r});
    // Equal indices end up side by side for the check below, and the stable order names the files
    // as they were given.
    std::stable_sort(order.begin(), order.end(),
                     [](const Place& a, const Place& b) { return a.index < b.index; });
    for (size_t i = 1; i < order.size(); ++i) {
        const Place &a = order[i - 1], &b = order[i];
        if (a.index == b.index) {
            const std::string& first = names[a.part];
            const std::string& second = names[b.part];
            error = "draw " + std::to_string(a.index) +
                    (a.part == b.part  ? " comes twice in " + first
                     : first == second ? " comes twice: " + first + " is given twice"
                                       : " is in both " + first + " and " + second);
            return false;
        }
        // A lone file may be one shard of a run, whose indices skip, so gaps count only between
        // several files.
        if (parts.size() > 1 && b.index != a.index + 1) {
            int missing = 0;
            // The pairs before i had no gap, so counting from here is enough: indices 0, 1, 4, 7
            // stop at 4 with 2 + 2 = 4 missing.
            for (size_t j = i; j < order.size(); ++j)
                missing += order[j].index - order[j - 1].index - 1;
            error = "draw " + std::to_string(a.index + 1) + " is in none of the files (" +
                    std::to_string(missing) + " missing between draws " +
                    std::to_string(order.front().index) + " and " +
                    std::to_string(order.back().index) + "): is a shard's file left out?";
            return false;
        }
    }
    merged.clear();
    merged.reserve(order.size());
    for (const Place& place : order) merged.push_back(std::move(parts[place.part][place.row]));
    return true;
}

std::string CsvHeader() {
    std::string header;
    for (const char* column : kColumns) header += (header.empty() ? "" : ",") + std::string(column);
    return header;
}

std::string CsvLine(const std::string& mode, const NumberedDraw& d) {
    const auto& r = d.result;
    const game::GameMode* m = ModeOf(mode);
    // For an unknown mode all the numbers go into the numbers column and the bonus stays empty.
    const size_t count = m ? static_cast<size_t>(m->drawn) : r.numbers.size();
    bool bonus = m && HasBonus(*m, r);
    // A comma inside the rate would shift the later columns; CsvFields takes the quotes off again.
    std::string rate = r.rate.find(',') == std::string::npos ? r.rate : "\"" + r.rate + "\"";
    // Times are rounded to 3 and 4 decimals, so figures from a saved file can differ slightly from
    // the run's own.
    return std::to_string(d.index) + "," + std::to_string(d.seed) + "," + mode + "," +
           Numbers(r.numbers, count) + "," + (bonus ? std::to_string(r.numbers[count]) : "") + "," +
           rate + "," + Fixed(r.gameSeconds, 3) + "," + Fixed(r.wallSeconds, 4) + "," +
           std::to_string(r.restarts) + "," + (r.completed ? "completed" : "stuck");
}

}  // namespace app
