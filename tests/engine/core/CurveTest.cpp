#include "engine/core/Curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace clackrun {
namespace {

TEST(Curve, FactoriesAndHermiteSegments) {
    Curve line = Curve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);  // clamped by default
    EXPECT_FLOAT_EQ(line.Evaluate(3), 10);

    Curve ease = Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3
    EXPECT_LT(ease.Evaluate(0.01f), 0.01f);           // starts flat

    // Keys given out of order are sorted; tangents shape the middle segment.
    Curve c({{2, 0, 0, 0}, {0, 0, 0, 4}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f + 0.125f * 4);  // h01 + h10 * out slope
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 0.5f);

    Curve step({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);

    EXPECT_EQ(Curve().Evaluate(3), 0.0f);
    EXPECT_EQ(Curve::Linear(1, 0, 1, 7).Evaluate(0), 7.0f);
}

TEST(Curve, WrapModes) {
    Curve c = Curve::Linear(1, 0, 3, 2);  // key range 1..3
    c.preWrap = WrapMode::Loop;
    c.postWrap = WrapMode::PingPong;
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.5f);  // loops back to t = 2.5
    EXPECT_FLOAT_EQ(c.Evaluate(3.5f), 1.5f);  // bounces back to t = 2.5
    EXPECT_FLOAT_EQ(c.Evaluate(5.5f), 0.5f);  // second pass forwards
    c.postWrap = WrapMode::Loop;
    EXPECT_FLOAT_EQ(c.Evaluate(3.5f), 0.5f);
}

TEST(Curve, AddKeyKeepsOrderAndReplacesSameTime) {
    Curve c;
    EXPECT_EQ(c.AddKey({1, 10}), 0);
    EXPECT_EQ(c.AddKey({0, 0}), 0);
    EXPECT_EQ(c.AddKey({1, 20}), 1);
    ASSERT_EQ(c.Keys().size(), 2u);
    EXPECT_EQ(c.Keys()[1].value, 20.0f);
}

}  // namespace
}  // namespace clackrun
