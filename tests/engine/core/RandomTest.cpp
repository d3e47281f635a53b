/*
 * Checks that random sequences can be replayed from a seed or a saved state, and that results stay
 * in their ranges. Seeds are fixed, so the statistical checks give the same outcome on each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace clackrun {
namespace {

TEST(Random, SameSeedSameSequenceAndStateReplays) {
    RandomGenerator a(42), b(42), c(43);
    std::vector<uint32_t> first, other;
    for (int i = 0; i < 16; ++i) {
        uint32_t x = a.NextBits();
        first.push_back(x);
        EXPECT_EQ(x, b.NextBits());
        other.push_back(c.NextBits());
    }
    EXPECT_NE(first, other);

    // Saved before the draws it must replay. The draws are then repeated in the same order, since
    // each one advances the state.
    RandomState saved = a.State();
    float v1 = a.Value();
    int i1 = a.Range(0, 1000);
    a.SetState(saved);
    EXPECT_EQ(a.Value(), v1);
    EXPECT_EQ(a.Range(0, 1000), i1);

    // The shared generator is seedable the same way.
    Random::Seed(7);
    float shared = Random::Value();
    Random::Seed(7);
    EXPECT_EQ(Random::Value(), shared);
    EXPECT_EQ(RandomGenerator(7).Value(), shared);
}

TEST(Random, RealsIncludeBothEnds) {
    EXPECT_EQ(RandomGenerator::BitsToValue(0), 0.0f);
    EXPECT_EQ(RandomGenerator::BitsToValue(0xFFFFFFFFu), 1.0f);
    // Matches the top 24 bits divided by 2^24 - 1: 0x80000000 >> 8 is 8388608, and all ones give
    // exactly 1.
    EXPECT_EQ(RandomGenerator::BitsToValue(0x80000000u), 8388608.0f / 16777215.0f);
    RandomGenerator g(9);
    for (int i = 0; i < 10000; ++i) {
        float r = g.Range(-2.5f, 3.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_EQ(g.Range(1.0f, 1.0f), 1.0f);
}

TEST(Random, IntegersExcludeTheTop) {
    RandomGenerator g(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = g.Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(g.Range(5, 5), 5);
    // An empty or reversed range returns its first bound.
    EXPECT_EQ(g.Range(5, 2), 5);
    // The width of this range is 2^32 - 1, which overflows a signed int.
    int wide = g.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, ShapesStayInside) {
    RandomGenerator g(3);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(glm::length(g.InsideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_LE(glm::length(g.InsideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(g.OnUnitSphere()), 1.0f, 1e-5f);
        ASSERT_NEAR(glm::length(g.RotationUniform()), 1.0f, 1e-5f);
    }
    // Directions cover the sphere: the mean of many is near the centre.
    Vec3 sum(0);
    for (int i = 0; i < 4000; ++i) sum += g.OnUnitSphere();
    // The mean of 4000 independent unit vectors is typically about 1 / sqrt(4000) = 0.016 long,
    // well under the limit.
    EXPECT_LT(glm::length(sum / 4000.0f), 0.05f);
}

}  // namespace
}  // namespace clackrun
