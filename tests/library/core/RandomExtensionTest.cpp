#include "library/core/RandomExtension.h"

#include <gtest/gtest.h>

#include <set>

#include "library/core/UniquePopList.h"
#include "library/core/WeightRandomizer.h"

namespace clackrun {
namespace {

class RandomExtensionTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Seed(7); }
};

TEST_F(RandomExtensionTest, RangesIncludeBothEnds) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(RandomExtension::Random(Pair<int, int>{2, 4}));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(RandomExtension::Random(Pair<int, int>{5, 5}), 5);
    EXPECT_EQ(RandomExtension::Random(Pair<float, float>{1, 1}), 1);
}

TEST_F(RandomExtensionTest, ChanceIsClampedToATenThousandthAndOne) {
    // The same draws give the same answers for ratios that clamp alike.
    for (auto [low, high] : {std::pair{0.00005f, 0.0001f}, std::pair{7.0f, 1.0f}}) {
        RandomState state = Random::State();
        std::vector<bool> a, b;
        for (int i = 0; i < 50; ++i) a.push_back(RandomExtension::Bool(low));
        Random::SetState(state);
        for (int i = 0; i < 50; ++i) b.push_back(RandomExtension::Bool(high));
        EXPECT_EQ(a, b);
    }
}

TEST_F(RandomExtensionTest, WeightedPicks) {
    WeightRandomizer<char> zeros;
    for (int i = 0; i < 3; ++i) zeros.AddItem(static_cast<char>('a' + i), 0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(zeros.GetRandomItem(), 'a');

    WeightRandomizer<char> second;
    second.AddItem('a', 0);
    second.AddItem('b', 5);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(second.GetRandomItem(), 'b');

    WeightRandomizer<char> split;
    split.AddItem('a', 3);
    split.AddItem('b', 1);
    int firsts = 0;
    for (int i = 0; i < 4000; ++i) firsts += split.GetRandomItem() == 'a';
    EXPECT_NEAR(firsts / 4000.0, 0.75, 0.03);

    EXPECT_EQ(WeightRandomizer<int>().GetRandomItem(), 0);
    EXPECT_EQ(RandomExtension::GetRandomIndex(3, 0, {}), 0);
}

TEST_F(RandomExtensionTest, WeightBandsPickTheirExponent) {
    DistancePowerConfig config{
        .LowDistance = 1, .HighDistance = 2, .PowerLow = 1, .PowerLowToZero = 2, .PowerOneToHigh = 3, .PowerHigh = 4};
    EXPECT_EQ(RandomExtension::GetWeight(5, 5, config), 1);
    EXPECT_FLOAT_EQ(RandomExtension::GetWeight(6, 5, config), 1 / 4.0f);    // above, within: 2^2
    EXPECT_FLOAT_EQ(RandomExtension::GetWeight(8, 5, config), 1 / 4.0f);    // far above: 4^1
    EXPECT_FLOAT_EQ(RandomExtension::GetWeight(4, 5, config), 1 / 8.0f);    // below, within: 2^3
    EXPECT_FLOAT_EQ(RandomExtension::GetWeight(1, 5, config), 1 / 625.0f);  // far below: 5^4
}

TEST_F(RandomExtensionTest, UniquePopListDrawsEachOncePerCycle) {
    auto source = std::make_shared<std::vector<char>>(std::vector<char>{'a', 'b', 'c'});
    UniquePopList<char> pops(source);
    std::multiset<char> cycle;
    for (int i = 0; i < 3; ++i) cycle.insert(pops.Pop());
    EXPECT_EQ(cycle, (std::multiset<char>{'a', 'b', 'c'}));
    EXPECT_NE(pops.Pop(), 0);  // a new cycle begins

    pops.SetSource(std::make_shared<std::vector<char>>(std::vector<char>{'z'}));
    EXPECT_EQ(pops.Pop(), 'z');
    pops.SetSource(std::make_shared<std::vector<char>>());
    EXPECT_EQ(pops.Pop(), 0);
}

}  // namespace
}  // namespace clackrun
