// A check can follow data instead of restating it: `table` reads a field of a shipped table
// as its file writes it, and expect compares with another query's value after `query`.
// A line of the old shape, a value written "query" included, reads as it always did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Resources.h"
#include "platform/driver/ScriptDriver.h"

namespace platform {
namespace {

// Points the resources at a folder holding one table, "Draws", with a line the game's reader
// skips (an empty first field) and Windows line ends.
class DriverTable : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = Resources::AssetDirectory();
        dir_ =
            std::filesystem::temp_directory_path() /
            ("driver-table-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(dir_ / "tables");
        std::ofstream(dir_ / "tables" / "Draws.csv", std::ios::binary)
            << "round,first,label\r\n12,7,seven\r\n,,\r\n11,3,\r\n";
        Resources::SetAssetDirectory(dir_.string());
    }
    void TearDown() override {
        Resources::SetAssetDirectory(previous_);
        std::filesystem::remove_all(dir_);
    }
    struct Played {
        int status;
        std::string out;
    };
    static Played Play(const std::string& script) {
        std::ostringstream out;
        HostOptions options;
        options.storePath = ":memory:";
        ScriptDriver driver(options, nullptr, out);  // no game: these need none
        std::istringstream in(script);
        return {driver.Run(in, "t.script"), out.str()};
    }

  private:
    std::string previous_;
    std::filesystem::path dir_;
};

TEST_F(DriverTable, ReadsAFieldAndComparesWithIt) {
    const struct {
        const char* script;
        int status;
        const char* says;  // a part of what the driver prints
    } cases[] = {
        {"print table Draws 1 round\nprint table Draws 2 first\n", 0,
         "table Draws 1 round = 12\ntable Draws 2 first = 3\n"},  // the skipped line is no row
        {"print table Draws 2 label\n", 0, "table Draws 2 label = \n"},
        {"store-set Round int 12\nexpect store Round == query table Draws 1 round\n", 0, ""},
        {"store-set Round int 11\nexpect store Round == query table Draws 1 round\n", 1,
         "expected store Round == table Draws 1 round (\"12\"), found \"11\""},
        {"store-set Round int 12\nexpect store Round > query table Draws 2 round\n", 0, ""},
        // The old shape wins: a one-token value is the value, even "query".
        {"store-set Word text query\nexpect store Word == query\n", 0, ""},
        {"expect store Word == query\n", 1, "expected store Word == \"query\", found \"<absent>\""},
        {"expect store Round == query table Draws 1 round extra\n", 1,
         "write: expect QUERY OP VALUE"},
        {"expect store Round == value table Draws 1 round\n", 1, "write: expect QUERY OP VALUE"},
        {"expect store Round == query nosuch 1\n", 1, "unknown query \"nosuch\""},
        {"expect store Round == query table Draws 1\n", 1, "query table takes 3 argument(s)"},
        {"print table Draws 0 round\n", 1,
         "table Draws: \"0\" is no row (the table has rows 1 to 2)"},
        {"print table Draws 3 round\n", 1, "\"3\" is no row"},
        {"print table Draws 1 Round\n", 1, "table Draws: no column \"Round\" (round first label)"},
        {"print table Nowhere 1 round\n", 1, "table Nowhere: no table tables/Nowhere.csv"},
    };
    for (const auto& c : cases) {
        const Played run = Play(c.script);
        EXPECT_EQ(run.status, c.status) << c.script << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.script << run.out;
    }
}

}  // namespace
}  // namespace platform
