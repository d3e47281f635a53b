/*
 * Pins down the edge cases of the list, queue, sequence and string helpers: empty input, indexes
 * out of range, ties and fills that do not fit evenly. Where nothing can be returned, the element
 * helpers give a default value such as 0 or an empty string, while bad arguments to Swap and
 * Shuffle throw. Random draws use the shared generator, which the list fixture seeds for
 * repeatable results.
 */
#include "library/core/ListExtension.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "library/core/IEnumerableExtension.h"
#include "library/core/QueueExtension.h"
#include "library/core/StringExtension.h"

namespace clackrun {
namespace {

using Strings = std::vector<std::string>;

class ListExtensionTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Seed(11); }
};

TEST_F(ListExtensionTest, EdgesOfTheElementOperations) {
    std::vector<int> list{5, 10, 20};
    EXPECT_EQ(ListExtension::PopFirstElement(list), 5);
    EXPECT_EQ(list, (std::vector<int>{10, 20}));
    std::vector<int> empty;
    EXPECT_EQ(ListExtension::PopFirstElement(empty), 0);
    EXPECT_EQ(ListExtension::PopLastElement(empty), 0);
    EXPECT_EQ(ListExtension::LastIndex(empty), -1);
    // The result for an empty list is 0, not -1 as LastIndex gives, so callers must check for
    // emptiness before indexing with it.
    EXPECT_EQ(ListExtension::RandomIndex(empty), 0);

    Strings abc{"a", "b", "c"};
    EXPECT_EQ(ListExtension::GetElementClamp(abc, -4), "a");
    EXPECT_EQ(ListExtension::GetElementClamp(abc, 9), "c");
    EXPECT_EQ(ListExtension::Remove(abc, [](const std::string& s) { return s == "x"; }), "");
    // Index 3 equals the size and is therefore the first invalid one.
    EXPECT_THROW(ListExtension::Swap(abc, 0, 3), std::out_of_range);
    EXPECT_THROW(ListExtension::Shuffle(-1), std::length_error);
}

TEST_F(ListExtensionTest, RandomElementMakesNoDrawOnAnEmptyList) {
    RandomState before = Random::State();
    EXPECT_EQ(ListExtension::RandomElement(Strings{}), "");
    // An unchanged state shows that no number was drawn, so an empty list does not shift later
    // random results.
    EXPECT_EQ(Random::State(), before);
    EXPECT_EQ(ListExtension::RandomElement(Strings{"only"}), "only");
}

TEST_F(ListExtensionTest, RandomPassesRepeatOnlyAcrossPasses) {
    Strings abc{"a", "b", "c"};
    // Five draws from three elements make one full pass and part of a second. The first three are
    // therefore distinct, and so are the last two, but an element from the first pass may come
    // again in the second.
    Strings drawn = ListExtension::RandomElements(abc, 5);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.begin() + 3).size(), 3u);
    EXPECT_NE(drawn[3], drawn[4]);

    auto onlyB = [](const std::string& s) { return s == "b"; };
    Strings matches;
    // With one match, each pass yields b once, so three draws take three passes. With no match at
    // all, the loop below must still end and yield no real element.
    for (const std::string& s : ListExtension::RandomElements(abc, 3, onlyB)) matches.push_back(s);
    EXPECT_EQ(matches, (Strings{"b", "b", "b"}));
    int none = 0;
    for (const std::string& s : ListExtension::RandomElements(abc, 3, [](const std::string&) { return false; })) {
        none += !s.empty();
    }
    EXPECT_EQ(none, 0);
}

TEST_F(ListExtensionTest, ReverseWalkAllowsRemovingWhatItYielded) {
    std::vector<int> list{1, 2, 3, 4};
    std::vector<int> seen;
    for (int v : ListExtension::ReverseEnumerable(list)) {
        seen.push_back(v);
        // Walking from the back, erasing the element just yielded shifts only elements already
        // visited. Removing 4 and then 2 leaves 3 and 1 where the walk expects them; an ordinary
        // range loop over the vector would be invalidated by the erase.
        if (v % 2 == 0) list.erase(std::find(list.begin(), list.end(), v));
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(list, (std::vector<int>{1, 3}));
}

TEST_F(ListExtensionTest, ConversionsKeepOrder) {
    std::map<std::string, int> map{{"a", 1}, {"b", 2}};
    EXPECT_EQ(ListExtension::ValueList(map), (std::vector<int>{1, 2}));
    EXPECT_EQ(ListExtension::KeyHashset(map).size(), 2u);
    std::queue<int> q = ListExtension::ToQueue(std::vector<int>{7, 8});
    EXPECT_EQ(ListExtension::ValueList(q), (std::vector<int>{7, 8}));
    // Reading the values leaves the queue intact, whereas AddRange below drains its source.
    EXPECT_EQ(q.size(), 2u);

    std::queue<int> into = ListExtension::ToQueue(std::vector<int>{0});
    std::queue<int> from = ListExtension::ToQueue(std::vector<int>{1, 2});
    QueueExtension::AddRange(into, from);
    EXPECT_EQ(ListExtension::ValueList(into), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(from.empty());
}

TEST(IEnumerableExtensionTest, ExtremaTieToTheEarliest) {
    std::vector<std::pair<char, float>> items{{'a', 2}, {'b', 1}, {'c', 1}};
    auto key = [](const auto& p) { return p.second; };
    EXPECT_EQ(IEnumerableExtension::MinBy(items, key).first, 'b');
    std::vector<std::pair<char, float>> ties{{'a', 3}, {'b', 3}};
    EXPECT_EQ(IEnumerableExtension::MaxBy(ties, key).first, 'a');
    std::vector<std::pair<char, float>> nan{{'a', 1}, {'b', std::nanf("")}};
    // NaN counts as smaller than any number here, which a plain less-than comparison would not
    // give.
    EXPECT_EQ(IEnumerableExtension::MinBy(nan, key).first, 'b');
    EXPECT_EQ(IEnumerableExtension::SumBy(std::vector<int>{}, [](int v) { return v; }), 0);
    EXPECT_EQ(IEnumerableExtension::SumBy(items, key), 4.0f);
}

TEST(StringExtensionTest, FillsRepeatWholeCopies) {
    EXPECT_EQ(StringExtension::FillBefore("7", "0", 2), "07");
    EXPECT_EQ(StringExtension::FillBefore("12", "0", 2), "12");
    EXPECT_EQ(StringExtension::FillBefore("123", "0", 2), "123");
    // The number of copies is the count of missing characters, not of missing fills: 3 - 1 = 2
    // copies of "xy" make a result of length 5, longer than asked. With a one-character fill the
    // length comes out exact.
    EXPECT_EQ(StringExtension::FillAfter("a", "xy", 3), "axyxy");
    EXPECT_EQ(StringExtension::Loop("ab", 0), "");
    EXPECT_EQ(StringExtension::Loop("ab", -3), "");
    // The alpha of 0 has no effect on the tag.
    EXPECT_EQ(StringExtension::GetColorText("x", {1, 0, 0, 0}), "<color=#FF0000>x</color>");
}

}  // namespace
}  // namespace clackrun
