// Derives the game's two draw tables (recent draws, and how often each number won) from the
// full draw history in tools/data, so the shipped tables are reproducible from their source.
//
// Usage: make_tables <input.csv> <assets/tables dir>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns a CSV history of draws into two CSV tables. Control runs one way: ReadHistory makes a Draw
// of each line and checks the sequence as a whole, DrawTable and FrequencyTable build their text
// in memory, and WriteFile stores it. The whole input is checked before the first write, so a bad
// input leaves existing tables untouched. Draws stay oldest first in the vector, and both tables
// take the recent ones from its end. Failures reach main as exceptions and become exit code 1.
constexpr int kLowest = 1;
// Arrays indexed by a drawn number have kHighest + 1 entries, leaving entry 0 unused. Some
// messages spell out 45, so they have to change along with this value.
constexpr int kHighest = 45;
constexpr std::size_t kWinning = 6;
constexpr std::size_t kRecentDraws = 999;  // the game reads at most this many draws
// The window lengths also appear as 5 and 10 in the column names of FrequencyTable, and the 10 in
// a message of CheckSequence.
constexpr std::size_t kShortWindow = 5;
constexpr std::size_t kLongWindow = 10;
constexpr std::string_view kInputHeader = "round,date,n1,n2,n3,n4,n5,n6,bonus";

// The bonus is kept apart from the winning six because CountWins must leave it out, while
// DrawTable writes it as the seventh number. The date goes into neither table, just into main's
// closing message.
struct Draw {
    int round = 0;
    std::string date;
    std::array<int, kWinning> winning{};
    int bonus = 0;
};

// A problem in the input, reported with the line it was found on.
class InputError : public std::runtime_error {
  public:
    InputError(std::size_t line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// The parts are views into `text` and last no longer than it does. The loop runs one step past the
// end to add the last field, so "a,,b" gives three parts and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

int ReadWholeNumber(std::string_view field, std::string_view column, std::size_t line) {
    int value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Comparing `end` with the field's end rejects trailing characters, as in "12x". A value too
    // large for int comes back as an error. A minus sign is accepted here, and CheckNumbers then
    // refuses a negative drawn number.
    if (field.empty() || error != std::errc{} || end != field.data() + field.size()) {
        throw InputError(
            line, std::string(column) + " is \"" + std::string(field) + "\", not a whole number");
    }
    return value;
}

bool IsIsoDate(std::string_view s) {
    // The length is tested first so that the fixed positions below stay inside the text.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

// Seven numbers per draw, each within the range and none twice.
void CheckNumbers(const Draw& draw, std::size_t line) {
    std::array<bool, kHighest + 1> seen{};
    std::array<int, kWinning + 1> all{};
    std::copy(draw.winning.begin(), draw.winning.end(), all.begin());
    all.back() = draw.bonus;
    for (int n : all) {
        // The range check must come before `seen[n]`, because n is the index: 46 would fall
        // outside the array.
        if (n < kLowest || n > kHighest) {
            throw InputError(line, "round " + std::to_string(draw.round) + " has number " +
                                       std::to_string(n) + ", outside 1..45");
        }
        if (seen[n]) {
            throw InputError(line, "round " + std::to_string(draw.round) + " has number " +
                                       std::to_string(n) + " twice");
        }
        seen[n] = true;
    }
}

Draw ReadDraw(std::string_view text, std::size_t line) {
    static const std::array<std::string_view, 9> columns = {"round", "date", "n1", "n2",   "n3",
                                                            "n4",    "n5",   "n6", "bonus"};
    std::vector<std::string_view> fields = Split(text, ',');
    // The count is checked before any field is read by its index. The names in `columns` follow
    // the order of kInputHeader, so a message names the right column.
    if (fields.size() != columns.size()) {
        throw InputError(line, "expected 9 fields (" + std::string(kInputHeader) + "), found " +
                                   std::to_string(fields.size()));
    }
    Draw draw;
    draw.round = ReadWholeNumber(fields[0], columns[0], line);
    draw.date = std::string(fields[1]);
    if (!IsIsoDate(draw.date)) {
        throw InputError(line, "date \"" + draw.date + "\" is not written YYYY-MM-DD");
    }
    for (std::size_t i = 0; i < kWinning; ++i) {
        draw.winning[i] = ReadWholeNumber(fields[2 + i], columns[2 + i], line);
    }
    draw.bonus = ReadWholeNumber(fields[8], columns[8], line);
    CheckNumbers(draw, line);
    return draw;
}

// The counts cover "all draws", so the history must start at round 1 and have no gaps.
void CheckSequence(const std::vector<Draw>& draws, const std::vector<std::size_t>& lines) {
    // This check comes first because front() needs a non-empty vector, and because CountWins steps
    // back 10 draws from the end. `lines` runs parallel to `draws` and gives each draw's line in
    // the input.
    if (draws.size() < kLongWindow) {
        throw InputError(lines.empty() ? 1 : lines.back(),
                         "the input ends after " + std::to_string(draws.size()) +
                             " draws; at least 10 are needed for the 10-draw counts");
    }
    if (draws.front().round != 1) {
        throw InputError(lines.front(), "the first round is " +
                                            std::to_string(draws.front().round) +
                                            "; the history must start at round 1");
    }
    // Starting at 1 and rising by one, the draw at index i has round i + 1. A repeated round is
    // refused here just like a gap.
    for (std::size_t i = 1; i < draws.size(); ++i) {
        if (draws[i].round != draws[i - 1].round + 1) {
            throw InputError(lines[i], "round " + std::to_string(draws[i].round) +
                                           " follows round " + std::to_string(draws[i - 1].round) +
                                           "; rounds must be consecutive, oldest first");
        }
    }
}

std::vector<Draw> ReadHistory(std::istream& in) {
    std::vector<Draw> draws;
    std::vector<std::size_t> lines;
    std::string text;
    for (std::size_t line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r') text.pop_back();  // tolerate CR LF files
        if (line == 1) {
            if (text != kInputHeader) {
                throw InputError(line, "header is \"" + text + "\", expected \"" +
                                           std::string(kInputHeader) + "\"");
            }
            continue;
        }
        if (text.empty()) continue;
        draws.push_back(ReadDraw(text, line));
        lines.push_back(line);
    }
    CheckSequence(draws, lines);
    return draws;
}

std::vector<Draw> ReadHistory(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return ReadHistory(in);
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffered text, so a write that fails late, as on a full disk, shows in
    // the check below. A failed open ends up there as well.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string DrawTable(const std::vector<Draw>& draws) {
    std::ostringstream out;
    out << "round,number1,number2,number3,number4,number5,number6,number7\n";
    // The newest draws come first. With 1200 draws the table holds rounds 1200 down to 202; with
    // fewer than 999 it holds them all.
    std::size_t count = std::min(kRecentDraws, draws.size());
    for (auto it = draws.rbegin(); it != draws.rbegin() + count; ++it) {
        out << it->round;
        for (int n : it->winning) out << ',' << n;
        out << ',' << it->bonus << '\n';
    }
    return out.str();
}

using Counts = std::array<int, kHighest + 1>;

// How often each number was among the winning six (the bonus does not count) in the
// newest `window` draws.
Counts CountWins(const std::vector<Draw>& draws, std::size_t window) {
    Counts counts{};
    // `window` must not exceed the number of draws, or the iterator would start before the vector.
    // CheckSequence ensures this for both short windows.
    for (auto it = draws.end() - window; it != draws.end(); ++it) {
        for (int n : it->winning) ++counts[n];
    }
    return counts;
}

// Always with a point and two decimals, so the game reads every rate as a decimal number.
std::string Rate(int count, std::size_t draws) {
    // The rate is the number's share of all winning numbers drawn, not of the draws: 3 wins in 5
    // draws give 100 × 3 / 30 = 10.00. A number in every draw would reach 16.67.
    double percent = 100.0 * count / static_cast<double>(kWinning * draws);
    char buffer[32];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::fixed, 2);
    // to_chars writes no terminating zero, so the string is built up to `end`. It also ignores the
    // locale, which keeps the decimal point from becoming a comma and adding a CSV column.
    return error == std::errc{} ? std::string(buffer, end) : std::string("0.00");
}

std::string FrequencyTable(const std::vector<Draw>& draws) {
    // The order of the windows must match the column pairs in the heading below: all draws, then
    // 5, then 10.
    const std::array<std::size_t, 3> windows = {draws.size(), kShortWindow, kLongWindow};
    std::array<Counts, 3> counts;
    for (std::size_t w = 0; w < windows.size(); ++w) counts[w] = CountWins(draws, windows[w]);
    std::ostringstream out;
    out << "num,choiceCount,choiceRate,choiceCount_5weeks,choiceRate_5weeks,"
           "choiceCount_10weeks,choiceRate_10weeks\n";
    // Every number gets a row, including one with no wins, which shows a count of 0 and a rate of
    // 0.00.
    for (int n = kLowest; n <= kHighest; ++n) {
        out << n;
        for (std::size_t w = 0; w < windows.size(); ++w) {
            out << ',' << counts[w][n] << ',' << Rate(counts[w][n], windows[w]);
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_tables <input.csv> <assets/tables dir>\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::string dir = argv[2];
    try {
        std::vector<Draw> draws = ReadHistory(input);
        // Each file is replaced as it is written, so if the second write fails the first table is
        // already the new one.
        WriteFile(dir + "/Lotto_DB.csv", DrawTable(draws));
        WriteFile(dir + "/Lotto_excel.csv", FrequencyTable(draws));
        std::cout << "read rounds " << draws.front().round << " to " << draws.back().round
                  << " (last draw " << draws.back().date << ")\n"
                  << "wrote " << dir << "/Lotto_DB.csv with the newest "
                  << std::min(kRecentDraws, draws.size()) << " draws\n"
                  << "wrote " << dir << "/Lotto_excel.csv with counts for numbers 1 to 45\n";
    } catch (const InputError& e) {
        // An InputError carries just the line, so the input's path is added here. Its handler must
        // stand before the one for std::exception, its base class, which would otherwise catch it
        // first.
        std::cerr << "make_tables: " << input << ": " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "make_tables: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
