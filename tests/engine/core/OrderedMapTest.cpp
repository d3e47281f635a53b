/*
 * Checks that the ordered containers iterate in insertion order while lookups by key stay right
 * after replacing and erasing.
 */
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>

namespace clackrun {
namespace {

TEST(OrderedMap, KeepsInsertionOrderThroughReplaceAndErase) {
    OrderedMap<std::string, int> map;
    map.Set("zeta", 1);
    map.Set("alpha", 2);
    map["mid"] = 3;
    map.Set("zeta", 10);  // replaced in place
    EXPECT_EQ(map.Size(), 3u);
    ASSERT_NE(map.Find("zeta"), nullptr);
    EXPECT_EQ(*map.Find("zeta"), 10);
    EXPECT_EQ(map.Find("nope"), nullptr);

    // Erasing the first entry shifts the others down, so their stored positions must change too. A
    // second erase finds nothing and returns false.
    EXPECT_TRUE(map.Erase("zeta"));
    EXPECT_FALSE(map.Erase("zeta"));
    map.Set("zeta", 4);  // re-added at the end
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"alpha", "mid", "zeta"}));
    // The index follows the moved entries.
    EXPECT_EQ(*map.Find("mid"), 3);
    EXPECT_TRUE(map.Contains("alpha"));
}

TEST(OrderedSet, AddEraseAndOrder) {
    OrderedSet<std::string> set;
    EXPECT_TRUE(set.Add("trail_b"));
    EXPECT_TRUE(set.Add("trail_a"));
    // A duplicate is refused and leaves the existing item where it was.
    EXPECT_FALSE(set.Add("trail_b"));
    EXPECT_TRUE(set.Add("trail_c"));
    EXPECT_TRUE(set.Erase("trail_a"));
    EXPECT_EQ(set.Items(), (std::vector<std::string>{"trail_b", "trail_c"}));
    // Moved from position 2 to 1 when trail_a was erased.
    EXPECT_EQ(set.IndexOf("trail_c"), 1);
    EXPECT_EQ(set.IndexOf("trail_a"), -1);
    EXPECT_FALSE(set.Contains("trail_a"));
}

}  // namespace
}  // namespace clackrun
