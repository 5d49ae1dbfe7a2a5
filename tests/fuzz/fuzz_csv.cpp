// The table reader on any text: no crash, every typed read either answers or refuses with
// TableContractError, and the hand-written splitters agree with the patterns they stand for.
#include <regex>
#include <string>
#include <vector>

#include "game/data/CSVReader.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using game::CSVReader;

std::vector<std::string> RegexSplit(const std::string& text, const std::regex& pattern) {
    const std::string padded = text + '\x01';  // keeps a final empty token (see the unit test)
    std::vector<std::string> parts(
        std::sregex_token_iterator(padded.begin(), padded.end(), pattern, -1),
        std::sregex_token_iterator());
    parts.back().pop_back();
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    // The patterns backtrack; they are the reference only for short texts without the
    // sentinel the comparison relies on.
    if (size <= 256 && text.find('\x01') == std::string::npos) {
        static const std::regex lines{std::string(CSVReader::LINE_SPLIT_RE)};
        static const std::regex fields{std::string(CSVReader::SPLIT_RE)};
        if (CSVReader::SplitLines(text) != RegexSplit(text, lines)) fuzz::Fail();
        for (const std::string& line : CSVReader::SplitLines(text))
            if (CSVReader::SplitLine(line) != RegexSplit(line, fields)) fuzz::Fail();
    }
    try {
        const auto rows = CSVReader::Parse(text);
        CSVReader::RequireAtMostRows(rows, "fuzz", 1000);
    } catch (const game::TableContractError&) {
    }
    const auto rows = [&] {
        try {
            return CSVReader::Parse(text);
        } catch (const game::TableContractError&) {
            return std::vector<game::CsvRow>{};
        }
    }();
    for (size_t r = 0; r < rows.size(); ++r)
        for (const auto& [column, value] : rows[r]) {
            try {
                const int n = CSVReader::RequireInt(rows[r], "fuzz", r, column);
                if (!std::holds_alternative<int>(value) || std::get<int>(value) != n) fuzz::Fail();
            } catch (const game::TableContractError&) {
            }
            try {
                CSVReader::RequireFloat(rows[r], "fuzz", r, column);
            } catch (const game::TableContractError&) {
            }
        }
    return 0;
}
