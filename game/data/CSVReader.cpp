#include "game/data/CSVReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "platform/core/DecimalText.h"
#include "platform/core/Resources.h"

namespace game {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The white space a number may carry around it: space, tab, LF, VT, FF, CR.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<int> ReadInt(std::string_view s) {
    s = TrimWhite(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // One past the int32 maximum, so that the minimum still fits when negated.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t value = 0;
    for (char c : s) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kLimit) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

// Gathers the digits of an unsigned digit run into `out`; group commas are accepted once
// a digit has been seen, because "1,234" is how people write numbers and ",5" is not.
std::string_view TakeDigits(std::string_view s, bool allowGroups, std::string& out,
                            bool& sawDigit) {
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            out += s[i];
            sawDigit = true;
        } else if (!(allowGroups && sawDigit && s[i] == ',')) {
            break;
        }
    }
    return s.substr(i);
}

// An exponent must have digits; "1e" is not a number.
std::optional<std::string_view> TakeExponent(std::string_view s, std::string& out) {
    if (s.empty() || (s.front() != 'e' && s.front() != 'E')) return s;
    s.remove_prefix(1);
    out += 'e';
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        out += s.front();
        s.remove_prefix(1);
    }
    bool sawDigit = false;
    s = TakeDigits(s, false, out, sawDigit);
    if (!sawDigit) return std::nullopt;
    return s;
}

// The forms an invariant-culture float reader takes: white space, sign, digits with group
// commas, a decimal point, an exponent. "NaN" and "Infinity" are left as text, and so is a
// value beyond the float range (either way), so a typo never turns silently into a
// non-finite number or a zero.
std::optional<float> ReadFloat(std::string_view s) {
    s = TrimWhite(s);
    std::string plain;  // the same number without sign '+' and group commas
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        if (s.front() == '-') plain += '-';
        s.remove_prefix(1);
    }
    bool sawDigit = false;
    s = TakeDigits(s, true, plain, sawDigit);
    if (!s.empty() && s.front() == '.') {
        plain += '.';
        s = TakeDigits(s.substr(1), false, plain, sawDigit);
    }
    if (!sawDigit) return std::nullopt;
    std::optional<std::string_view> rest = TakeExponent(s, plain);
    if (!rest || !rest->empty()) return std::nullopt;
    return platform::ReadDecimalFloat(plain);
}

CsvValue ReadValue(std::string_view field) {
    std::size_t first = field.find_first_not_of(CSVReader::TRIM_CHARS);
    field = first == std::string_view::npos
                ? std::string_view{}
                : field.substr(first, field.find_last_not_of(CSVReader::TRIM_CHARS) - first + 1);
    std::string text;
    text.reserve(field.size());
    for (char c : field) {
        if (c != '\\') text += c;
    }
    if (std::optional<int> i = ReadInt(text)) return *i;
    if (std::optional<float> f = ReadFloat(text)) return *f;
    return text;
}

// Generic over the element so the reader gets views and callers get owned strings, each
// without an intermediate copy.
template <typename Text>
void SplitLinesInto(std::string_view text, std::vector<Text>& out) {
    out.clear();
    std::size_t breakChars = 0;
    for (char c : text) breakChars += c == '\r' || c == '\n';
    out.reserve(breakChars + 1);  // at least one break char per boundary, so an upper bound
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        out.emplace_back(text.substr(start, i - start));
        char pair = c == '\r' ? '\n' : '\r';
        i += (i + 1 < text.size() && text[i + 1] == pair) ? 2 : 1;
        start = i;
    }
    out.emplace_back(text.substr(start));
}

// Quotes after a comma = all quotes - quotes up to it, so one count up front and one
// running count decide every comma without looking ahead.
template <typename Text>
void SplitFieldsInto(std::string_view line, std::vector<Text>& out) {
    out.clear();
    std::size_t remainingQuotes = 0;
    std::size_t commas = 0;
    for (char c : line) {
        remainingQuotes += c == '"';
        commas += c == ',';
    }
    out.reserve(commas + 1);  // growing field by field costs more than the split itself
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --remainingQuotes;
        } else if (line[i] == ',' && remainingQuotes % 2 == 0) {
            out.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    out.emplace_back(line.substr(start));
}

std::string FormatFloat(float value) {
    std::string text = platform::ShortestDecimal(value);
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    return text;
}

std::string Describe(const CsvValue& value) {
    if (const int* i = std::get_if<int>(&value)) return "the integer " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return "the decimal number " + FormatFloat(*f);
    return "the text \"" + std::get<std::string>(value) + "\"";
}

std::string Where(const std::string& table, std::size_t rowIndex, const std::string& column) {
    return "table " + table + ", data row " + std::to_string(rowIndex) + ": column " + column;
}

const CsvValue& Find(const CsvRow& row, const std::string& table, std::size_t rowIndex,
                     const std::string& column) {
    auto it = row.find(column);
    if (it == row.end()) throw TableContractError(Where(table, rowIndex, column) + " is missing");
    return it->second;
}

// Points at the exact text to write when the value is a whole number in disguise.
std::string WholeNumberHint(const CsvValue& value) {
    const float* f = std::get_if<float>(&value);
    if (f && std::isfinite(*f) && std::trunc(*f) == *f && std::fabs(*f) < 2147483648.0f) {
        return " (" + std::to_string(static_cast<std::int64_t>(*f)) + ")";
    }
    return ", such as 12";
}

std::string DecimalHint(const CsvValue& value) {
    if (const int* i = std::get_if<int>(&value)) return " (" + std::to_string(*i) + ".0)";
    return ", such as 2.31";
}

}  // namespace

std::vector<CsvRow> CSVReader::Read(const std::string& file) {
    std::optional<std::string> text = platform::Resources::LoadTable(file);
    if (!text) {
        throw TableContractError("table " + file + ": resource tables/" + file + ".csv is missing");
    }
    return Parse(*text);
}

std::vector<CsvRow> CSVReader::Parse(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    SplitLinesInto(text, lines);
    if (lines.size() < 2) return {};
    std::vector<std::string> header;
    SplitFieldsInto(lines[0], header);
    std::vector<std::string_view> fields;

    std::vector<CsvRow> rows;
    rows.reserve(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SplitFieldsInto(lines[i], fields);
        if (fields.front().empty()) continue;
        CsvRow row;
        for (std::size_t j = 0; j < header.size() && j < fields.size(); ++j) {
            row.insert_or_assign(header[j], ReadValue(fields[j]));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    SplitLinesInto(text, lines);
    return lines;
}

std::vector<std::string> CSVReader::SplitLine(std::string_view line) {
    std::vector<std::string> fields;
    SplitFieldsInto(line, fields);
    return fields;
}

int CSVReader::RequireInt(const CsvRow& row, const std::string& table, std::size_t rowIndex,
                          const std::string& column) {
    const CsvValue& value = Find(row, table, rowIndex, column);
    if (const int* i = std::get_if<int>(&value)) return *i;
    throw TableContractError(Where(table, rowIndex, column) + " holds " + Describe(value) +
                             " but must be a whole number written without a point" +
                             WholeNumberHint(value));
}

float CSVReader::RequireFloat(const CsvRow& row, const std::string& table, std::size_t rowIndex,
                              const std::string& column) {
    const CsvValue& value = Find(row, table, rowIndex, column);
    if (const float* f = std::get_if<float>(&value)) return *f;
    throw TableContractError(Where(table, rowIndex, column) + " holds " + Describe(value) +
                             " but must be a decimal number written with a point" +
                             DecimalHint(value));
}

void CSVReader::RequireAtMostRows(const std::vector<CsvRow>& rows, const std::string& table,
                                  std::size_t max) {
    if (rows.size() <= max) return;
    throw TableContractError("table " + table + " has " + std::to_string(rows.size()) +
                             " data rows, at most " + std::to_string(max) + " are allowed");
}

}  // namespace game
