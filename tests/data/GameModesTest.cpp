// The mode table: a row the game cannot play stops it with what to fix, and the rows come
// back in the table's order with their values.
#include <gtest/gtest.h>

#include <string>

#include "game/data/CSVReader.h"
#include "game/data/GameModes.h"
#include "platform/core/Config.h"

namespace {

using game::GameModes;

// Values must end in a newline, because rows are joined by plain concatenation and the next "[id]"
// has to start on its own line.
std::string Row(const std::string& id, const std::string& values) {
    return "[" + id + "]\n" + values;
}

// Leaves out both lucky and statistics. The first test relies on that for the false default of
// lucky, and a table made of this row alone has no statistics mode.
const std::string kGood = "balls = 49\ndrawn = 6\ncatch = 6\npanel = Mode649\nname = mode649\n";

TEST(GameModes, ReadsEachRowInTheTablesOrder) {
    // "b" is written before "a" so that a table sorted by id would fail the order checks below.
    auto modes = GameModes::Read(platform::Config::Parse(
        Row("b",
            "balls = 45\ndrawn = 6\ncatch = 7\nlucky = true\npanel = B\nname = b\n"
            "statistics = true\n") +
            Row("a", kGood),
        "modes.cfg"));
    ASSERT_EQ(modes.all().size(), 2u);
    EXPECT_EQ(modes.all()[0].id, "b");
    const game::GameMode* a = modes.Find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->balls, 49);
    EXPECT_EQ(a->drawn, 6);
    EXPECT_EQ(a->catchLimit, 6);
    EXPECT_FALSE(a->lucky);
    EXPECT_EQ(a->panel, "Mode649");
    EXPECT_EQ(a->name, "mode649");
    EXPECT_EQ(modes.Find("c"), nullptr);
    // The two answers come from different rows: 49 is the larger ball count and belongs to "a",
    // while 45 belongs to "b", the row marked statistics = true.
    EXPECT_EQ(modes.HighestBall(), 49);
    EXPECT_EQ(modes.StatisticsNumbers(), 45);
    EXPECT_EQ(modes.IdList(), "b or a");
}

TEST(GameModes, RefusesARowTheGameCannotPlayAndSaysWhatToFix) {
    const std::string statistics = "statistics = true\n";
    // Each table breaks one rule. With lucky = true, 6 drawn need catch = 7, so catch = 6 is
    // refused although kGood may have it without lucky. In the two-row balls case "m" is playable,
    // so the message has to name "n".
    struct Case {
        std::string table;
        const char* says;
    } cases[] = {
        {"", "no mode"},
        {Row("m", kGood), "exactly one mode statistics = true"},
        {Row("m", kGood + statistics) + Row("n", kGood + statistics), "exactly one mode"},
        {Row("m", "balls = 49\ndrawn = 7\ncatch = 7\npanel = P\nname = p\n" + statistics),
         "mode m: drawn must be 1 to 6"},
        {Row("m",
             "balls = 49\ndrawn = 6\ncatch = 7\nlucky = true\npanel = P\nname = p\n"
             "statistics = true\n") +
             Row("n", "balls = 5\ndrawn = 5\ncatch = 6\nlucky = true\npanel = Q\nname = q\n"),
         "mode n: balls must be at least"},
        {Row("m",
             "balls = 45\ndrawn = 6\ncatch = 6\nlucky = true\npanel = P\nname = p\n" + statistics),
         "mode m: catch must be at least"},
        {Row("m", "balls = 45\ndrawn = 6\ncatch = 6\nname = p\n" + statistics),
         "mode m: give the panel's object name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        try {
            // The name given to Parse is what each message must begin with. Only
            // TableContractError is caught, so another exception type ends the test as a failure.
            GameModes::Read(platform::Config::Parse(c.table, "modes.cfg"));
            ADD_FAILURE() << "the table was accepted";
        } catch (const game::TableContractError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("modes.cfg", 0), 0u) << e.what();
        }
    }
}

}  // namespace
