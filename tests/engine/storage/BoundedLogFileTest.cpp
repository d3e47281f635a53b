/*
 * Appends lines to a size-limited log in a temporary folder and reads the files back while the log
 * is still open, so an append must reach the disk before it returns.
 */
#include "engine/storage/BoundedLogFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/storage/TempDir.h"

namespace clackrun {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BoundedLogFile, RollsToASingleOldFileAtTheLimit) {
    TempDir dir;
    auto path = dir.Path() / "game.log";
    auto old = dir.Path() / "game.log.1";
    {
        BoundedLogFile log(path, 10);
        ASSERT_TRUE(log.IsOpen());
        EXPECT_TRUE(log.AppendLine("1234"));  // 5 bytes
        EXPECT_TRUE(log.AppendLine("5678"));  // 10: exactly at the limit, no roll
        EXPECT_FALSE(std::filesystem::exists(old));
        EXPECT_TRUE(log.AppendLine("abc"));  // would pass it: rolls first
        EXPECT_EQ(ReadFile(old), "1234\n5678\n");
        EXPECT_EQ(ReadFile(path), "abc\n");
        // At 28 characters this line is larger than the whole limit, yet it is kept whole. It
        // pushes "abc" out to the old file, and "x" then pushes it out in turn.
        EXPECT_TRUE(log.AppendLine("a line longer than the limit"));
        EXPECT_TRUE(log.AppendLine("x"));
    }
    EXPECT_EQ(ReadFile(old), "a line longer than the limit\n");  // only one old file, the newest
    EXPECT_EQ(ReadFile(path), "x\n");
}

TEST(BoundedLogFile, AppendsToWhatAnEarlierRunLeftAndCountsIt) {
    TempDir dir;
    auto path = dir.Path() / "analytics.jsonl";
    std::ofstream(path) << "earlier\n";  // 8 bytes
    BoundedLogFile log(path, 12);
    EXPECT_TRUE(log.AppendLine("abc"));
    EXPECT_EQ(ReadFile(path), "earlier\nabc\n");
    // The file holds 8 + 4 = 12 bytes, exactly the limit, so it rolls here. Had the earlier 8
    // bytes not been counted, 4 + 2 would still fit.
    EXPECT_TRUE(log.AppendLine("d"));
    EXPECT_EQ(ReadFile(path), "d\n");
}

}  // namespace
}  // namespace clackrun
