// Checks how the table reader splits, types and guards table text, and that its hand
// splitters agree with the reference patterns on random input.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "game/data/CSVReader.h"

namespace {

using game::CSVReader;
using game::CsvRow;
using game::CsvValue;
using game::TableContractError;
using namespace std::string_literals;

// Splits by a pattern the way the reader's rules are stated: every match is a boundary.
// The standard token iterator drops an empty token after a final match, so a sentinel
// that neither pattern can match keeps the last token non-empty; it is removed afterwards.
std::vector<std::string> RegexSplit(const std::string& text, const std::regex& pattern) {
    // For "a," split at commas the padded text is "a,\x01", which gives "a" and "\x01"; dropping
    // the last character leaves "a" and "". Without the padding the result would be "a" alone.
    const std::string padded = text + '\x01';
    // The -1 asks for the text between matches instead of the matches themselves. The iterators
    // point into `padded` and `pattern`, so both must outlive this statement; the parts are
    // copies.
    std::vector<std::string> parts(
        std::sregex_token_iterator(padded.begin(), padded.end(), pattern, -1),
        std::sregex_token_iterator());
    // There is at least one part even for empty text, since the sentinel is there and belongs to
    // no match, so back() and pop_back() are valid.
    parts.back().pop_back();
    return parts;
}

// The pattern comes from the reader's own constant, so a change to the stated rule reaches these
// tests by itself. It is compiled once, as the random test uses it many thousands of times.
const std::regex& FieldPattern() {
    static const std::regex re(std::string(CSVReader::SPLIT_RE));
    return re;
}

const std::regex& LinePattern() {
    static const std::regex re(std::string(CSVReader::LINE_SPLIT_RE));
    return re;
}

// Every case table names its cases, so failures and test names show that name.
template <typename Case>
requires requires(const Case& c) {
    // Limits the printer below to types with a `name` member, so other types keep GoogleTest's own
    // printing.
    c.name;
}
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as the case structs.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest builds test names from this, so within one suite the names must be unique and free of
// spaces and punctuation.
constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

struct ParseCase {
    const char* name;
    std::string text;
    // A column that the line did not reach is left out of its row, not stored as empty text.
    std::vector<CsvRow> expected;
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheExpectedRows) {
    EXPECT_EQ(CSVReader::Parse(GetParam().text), GetParam().expected);
}

// An unquoted empty first field makes a line skipped, while a quoted empty one is read. Trimming
// takes only the outer quotes, so "a""b" keeps its inner pair. In the trim-order case the field is
// \"7\": the final quote is trimmed, the first is not because a backslash stands before it, and
// removing the backslashes then leaves "7 with its leading quote.
INSTANTIATE_TEST_SUITE_P(
    Tables, ParseTest,
    testing::Values(
        ParseCase{"NoLineBreakHasNoRows", "a,b,c", {}},
        ParseCase{"HeaderAndOneBreakHasNoRows", "a,b\n", {}},
        ParseCase{"QuotedCommaStaysInField",
                  "a,b,c\n7,\"a,b\",x",
                  {{{"a", 7}, {"b", "a,b"s}, {"c", "x"s}}}},
        ParseCase{"DoubledQuoteSurvivesOuterTrim", "q\n\"a\"\"b\"", {{{"q", "a\"\"b"s}}}},
        ParseCase{"BackslashRemoved", "q\na\\b", {{{"q", "ab"s}}}},
        // Quotes are trimmed first: the backslash shields the leading quote from the trim.
        ParseCase{"BackslashesGoAfterTrim", "q\n\\\"7\\\"", {{{"q", "\"7"s}}}},
        ParseCase{"LineStartingWithCommaSkipped", "a,b\n,1\n2,3", {{{"a", 2}, {"b", 3}}}},
        ParseCase{"EmptyQuotedFirstFieldIsRead", "a,b\n\"\",5", {{{"a", ""s}, {"b", 5}}}},
        ParseCase{"ShortLineLeavesColumnsOut", "a,b,c\n1", {{{"a", 1}}}},
        ParseCase{"ExtraFieldsIgnored", "a\n1,2,3", {{{"a", 1}}}},
        ParseCase{"LoneCarriageReturnBreaks", "a\r1", {{{"a", 1}}}},
        ParseCase{"LineFeedCarriageReturnIsOneBreak", "a\n\r1\n\r2", {{{"a", 1}}, {{"a", 2}}}},
        ParseCase{"DoubleCrLfLeavesSkippedEmptyLine", "a\r\n\r\n1", {{{"a", 1}}}},
        ParseCase{"DuplicateHeaderLaterWins", "a,a\n1,2", {{{"a", 2}}}},
        ParseCase{"ByteOrderMarkNotInHeader",
                  "\xEF\xBB\xBF"
                  "a\n1",
                  {{{"a", 1}}}},
        ParseCase{"HeaderNamesKeptVerbatim", "\"a\", b\n1,2", {{{"\"a\"", 1}, {" b", 2}}}}),
    CaseName);

struct ValueCase {
    const char* name;
    // Becomes the only field of the only data line, so a value with a comma in it has to carry its
    // own quotes.
    std::string field;
    CsvValue expected;
};

class ValueKindTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueKindTest, ReadsAsTheExpectedKind) {
    std::vector<CsvRow> rows = CSVReader::Parse("v\n" + GetParam().field);
    // An assertion that ends the test, because rows[0] does not exist if the line was skipped. The
    // EmptyQuotes case relies on quoted emptiness still counting as a row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("v"), GetParam().expected);
}

// A field is an int if it fits one, else a float, else text. So 2147483647 stays an int and
// 2147483648 turns into a float, while 1e50 is beyond a float's range and stays text, as do NaN
// and Infinity. Grouping commas make a float even without a point. The lowest int is written as a
// subtraction because 2147483648 is not an int literal in C++.
INSTANTIATE_TEST_SUITE_P(
    Fields, ValueKindTest,
    testing::Values(
        ValueCase{"Int", "12", 12}, ValueCase{"NegativeInt", "-12", -12},
        ValueCase{"PlusSignInt", "+12", 12}, ValueCase{"QuotedInt", "\"12\"", 12},
        ValueCase{"PaddedInt", " 7 ", 7}, ValueCase{"LeadingZeros", "0012", 12},
        ValueCase{"IntMax", "2147483647", 2147483647},
        ValueCase{"IntMin", "-2147483648", -2147483647 - 1},
        ValueCase{"IntOverflowIsFloat", "2147483648", 2147483648.0f},
        // 2^64 + 5: a reader that let its accumulator wrap would see 5.
        ValueCase{"FarBeyondInt64", "18446744073709551621", 18446744073709551621.0f},
        ValueCase{"PointMakesFloat", "12.0", 12.0f}, ValueCase{"Exponent", "1e3", 1000.0f},
        ValueCase{"GroupedIsFloat", "\"1,234\"", 1234.0f},
        ValueCase{"GroupedWithFraction", "\"1,234.5\"", 1234.5f},
        ValueCase{"NoIntegerPart", ".5", 0.5f}, ValueCase{"NoFraction", "5.", 5.0f},
        ValueCase{"PaddedFloat", " -2.5 ", -2.5f}, ValueCase{"Letters", "abc", "abc"s},
        ValueCase{"EmptyQuotes", "\"\"", ""s}, ValueCase{"GroupBeforeDigit", "\",5\"", ",5"s},
        ValueCase{"ExponentWithoutDigits", "1e", "1e"s},
        ValueCase{"BeyondFloatRange", "1e50", "1e50"s}, ValueCase{"NotANumber", "NaN", "NaN"s},
        ValueCase{"Infinity", "Infinity", "Infinity"s}, ValueCase{"SignAlone", "-", "-"s},
        ValueCase{"InnerSpace", "1 2", "1 2"s}, ValueCase{"Hexadecimal", "0x10", "0x10"s}),
    CaseName);

// Shared by the line and the field splitter tests, which differ only in what counts as a boundary.
struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, BreaksWhereThePatternDoes) {
    EXPECT_EQ(CSVReader::SplitLines(GetParam().text), GetParam().expected);
    // The pattern is held to the same expected parts as the hand splitter, so a failure shows
    // which of the two departs from the table.
    EXPECT_EQ(RegexSplit(GetParam().text, LinePattern()), GetParam().expected);
}

// Two different break characters in a row are one break, in either order, and two equal ones are
// two. Pairs are taken from the left: in "a\n\r\nb" the \n\r goes first and the remaining \n is a
// second break, which leaves an empty line between a and b.
INSTANTIATE_TEST_SUITE_P(Lines, SplitLinesTest,
                         testing::Values(SplitCase{"Empty", "", {""}},
                                         SplitCase{"NoBreak", "ab", {"ab"}},
                                         SplitCase{"LfCrIsOne", "a\n\rb", {"a", "b"}},
                                         SplitCase{"CrLfIsOne", "a\r\nb", {"a", "b"}},
                                         SplitCase{"TwoCrLf", "a\r\n\r\nb", {"a", "", "b"}},
                                         SplitCase{"TwoCr", "a\r\rb", {"a", "", "b"}},
                                         SplitCase{"TwoLf", "a\n\nb", {"a", "", "b"}},
                                         SplitCase{"LfCrThenLf", "a\n\r\nb", {"a", "", "b"}},
                                         SplitCase{"CrLfThenCr", "a\r\n\rb", {"a", "", "b"}},
                                         SplitCase{"TrailingBreak", "a\n", {"a", ""}},
                                         SplitCase{"OnlyBreak", "\r\n", {"", ""}}),
                         CaseName);

class SplitLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLineTest, SeparatesWhereThePatternDoes) {
    EXPECT_EQ(CSVReader::SplitLine(GetParam().text), GetParam().expected);
    EXPECT_EQ(RegexSplit(GetParam().text, FieldPattern()), GetParam().expected);
}

// A comma separates when the number of quotes after it is even. In "a,b",c the first comma has one
// quote after it and stays in the field; the second has none and splits. A comma at either end
// gives an empty field there.
INSTANTIATE_TEST_SUITE_P(
    Fields, SplitLineTest,
    testing::Values(SplitCase{"Empty", "", {""}}, SplitCase{"EmptyMiddle", "a,,b", {"a", "", "b"}},
                    SplitCase{"TrailingComma", "a,", {"a", ""}},
                    SplitCase{"LeadingComma", ",a", {"", "a"}},
                    SplitCase{"QuotedComma", "\"a,b\",c", {"\"a,b\"", "c"}},
                    SplitCase{"DoubledQuoteKept", "\"a\"\"b\",c", {"\"a\"\"b\"", "c"}},
                    // Only the quotes after a comma count, so an unmatched one before it
                    // does not hide it, and one after it does.
                    SplitCase{"OddQuoteBefore", "a\"b,c", {"a\"b", "c"}},
                    SplitCase{"OddQuoteAfter", "a,b\"c", {"a,b\"c"}}),
    CaseName);

// The generator is taken by reference so that its state moves on; a copy would give the same text
// on each call.
std::string RandomText(std::mt19937& random) {
    // Weighted towards the characters the splitters care about.
    static const std::string alphabet = "\"\"\"\",,,,\r\r\n\n\\ 0123456789aZ";
    // Both bounds are included, so empty texts are tried as well; for the same reason the last
    // index below is the size minus one.
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length(random), ' ');
    for (char& c : text) c = alphabet[pick(random)];
    return text;
}

TEST(SplitAgreement, HandSplittersMatchThePatternsOnRandomText) {
    // A fixed seed makes a failure repeatable. The generator's numbers are set by the C++ standard
    // but the distributions' results are not, so another standard library may produce other texts.
    std::mt19937 random(20260822);
    for (int n = 0; n < 5000; ++n) {
        const std::string text = RandomText(random);
        // PrintToString shows line breaks and other control characters as escapes, so the failing
        // text can be read and copied from the report.
        SCOPED_TRACE(testing::PrintToString(text));
        const std::vector<std::string> lines = CSVReader::SplitLines(text);
        // An assertion stops at the first text that disagrees, instead of filling the report with
        // up to 5000 of them.
        ASSERT_EQ(lines, RegexSplit(text, LinePattern()));
        for (const std::string& line : lines) {
            ASSERT_EQ(CSVReader::SplitLine(line), RegexSplit(line, FieldPattern()));
        }
        // The field pattern treats line breaks as ordinary characters; so must the splitter.
        ASSERT_EQ(CSVReader::SplitLine(text), RegexSplit(text, FieldPattern()));
    }
}

enum class Kind { Int, Float };

struct ContractCase {
    const char* name;
    CsvRow row;
    std::string column;
    Kind required;
    // The whole message, compared exactly, so any change of wording in the reader has to be made
    // here too.
    std::string message;
};

class ContractErrorTest : public testing::TestWithParam<ContractCase> {};

// The returned value is dropped, since only the exception matters. The table name and row number
// passed here are the ones that the expected messages repeat.
void Require(const ContractCase& c) {
    if (c.required == Kind::Int) {
        CSVReader::RequireInt(c.row, "Lotto_excel", 12, c.column);
    } else {
        CSVReader::RequireFloat(c.row, "Lotto_excel", 12, c.column);
    }
}

TEST_P(ContractErrorTest, NamesTableRowColumnAndFix) {
    try {
        Require(GetParam());
        // Reached only when nothing was thrown. An exception of another type passes the handler by
        // and is reported by GoogleTest as a failure.
        FAIL() << "no TableContractError";
    } catch (const TableContractError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Neither kind is converted to the other: the integer 3 is refused where a float is required, and
// 3.0 where an int is. The message offers the corrected value when there is one, 3.0 or 3, and a
// general example when there is none, as for 2.5 or text. Empty text is reported as text, not as a
// missing column.
INSTANTIATE_TEST_SUITE_P(
    Columns, ContractErrorTest,
    testing::Values(
        ContractCase{"MissingColumn",
                     {{"num", 1}},
                     "choiceRate",
                     Kind::Float,
                     "table Lotto_excel, data row 12: column choiceRate is missing"},
        ContractCase{"NamesAreCaseSensitive",
                     {{"Num", 1}},
                     "num",
                     Kind::Int,
                     "table Lotto_excel, data row 12: column num is missing"},
        ContractCase{"IntWhereFloatRequired",
                     {{"choiceRate", 3}},
                     "choiceRate",
                     Kind::Float,
                     "table Lotto_excel, data row 12: column choiceRate holds the integer 3 but "
                     "must be a decimal number written with a point (3.0)"},
        ContractCase{"WholeFloatWhereIntRequired",
                     {{"num", 3.0f}},
                     "num",
                     Kind::Int,
                     "table Lotto_excel, data row 12: column num holds the decimal number 3.0 "
                     "but must be a whole number written without a point (3)"},
        ContractCase{"FractionWhereIntRequired",
                     {{"num", 2.5f}},
                     "num",
                     Kind::Int,
                     "table Lotto_excel, data row 12: column num holds the decimal number 2.5 "
                     "but must be a whole number written without a point, such as 12"},
        ContractCase{"TextWhereIntRequired",
                     {{"num", "x"s}},
                     "num",
                     Kind::Int,
                     "table Lotto_excel, data row 12: column num holds the text \"x\" but must "
                     "be a whole number written without a point, such as 12"},
        ContractCase{"TextWhereFloatRequired",
                     {{"choiceRate", ""s}},
                     "choiceRate",
                     Kind::Float,
                     "table Lotto_excel, data row 12: column choiceRate holds the text \"\" but "
                     "must be a decimal number written with a point, such as 2.31"}),
    CaseName);

TEST(TypedRead, ReturnsTheValueOfTheRequiredKind) {
    // Exact comparison of the float is fine below, because the same literal is stored and read
    // back with no arithmetic in between.
    const CsvRow row{{"num", 45}, {"choiceRate", 2.31f}};
    EXPECT_EQ(CSVReader::RequireInt(row, "Lotto_excel", 0, "num"), 45);
    EXPECT_EQ(CSVReader::RequireFloat(row, "Lotto_excel", 0, "choiceRate"), 2.31f);
}

TEST(RowLimit, AllowsTheLimitAndRejectsOneMore) {
    std::vector<CsvRow> rows(999, CsvRow{{"round", 1}});
    EXPECT_NO_THROW(CSVReader::RequireAtMostRows(rows, "Lotto_DB", 999));
    // Adds a row with no columns, which still counts towards the limit and brings the total to
    // 1000.
    rows.emplace_back();
    try {
        CSVReader::RequireAtMostRows(rows, "Lotto_DB", 999);
        FAIL() << "no TableContractError";
    } catch (const TableContractError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "table Lotto_DB has 1000 data rows, at most 999 are allowed");
    }
}

TEST(ReadResource, MissingTableNamesTheResource) {
    try {
        // The name is given without folder or extension; the expected message shows the resource
        // path made from it.
        CSVReader::Read("No_such_table");
        FAIL() << "no TableContractError";
    } catch (const TableContractError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "table No_such_table: resource tables/No_such_table.csv is missing");
    }
}

}  // namespace
