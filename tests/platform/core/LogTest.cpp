// The log's memory: a long session keeps the latest lines only, and still counts every line.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

TEST(Log, KeepsTheLatestLinesAndCountsEvery) {
    Log::Clear();
    Log::SetEcho(false);
    const size_t written = Log::kKeptLines * 5 + 7;  // a session of a few thousand draws
    for (size_t n = 0; n < written; ++n) Log::Info("line " + std::to_string(n));
    Log::SetEcho(true);
    EXPECT_EQ(Log::Lines().size(), Log::kKeptLines);
    EXPECT_EQ(Log::Written(), written);
    EXPECT_EQ(Log::Lines().front(), "line " + std::to_string(written - Log::kKeptLines));
    EXPECT_EQ(Log::Lines().back(), "line " + std::to_string(written - 1));
    Log::Clear();
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(Log::Written(), 0u);
}

}  // namespace
}  // namespace platform
