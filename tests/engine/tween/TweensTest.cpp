/*
 * Steps a tween runner by hand and compares the tweened variables with values worked out
 * beforehand. The fixture makes its runner current for the length of a test, so tweens built
 * through Tweens move only when Step or runner.Update is called. Targets are locals captured by
 * reference in the getters and setters, so they have to outlive the last step that touches them.
 * Where a value part of the way is checked, the ease is linear, so it is a plain fraction.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/tween/TweenTestFixture.h"

namespace clackrun {
namespace {

using TweensTest = TweenFixture;

TEST_F(TweensTest, RelativeFromAndSpeedBased) {
    float rel = 2, from = 5, fast = 0;
    // A relative end is added to the start: 2 + 3 gives 5, so half a second in the value is 3.5.
    MoveFloat(rel, 3, 1).SetRelative().SetEase(Ease::Linear);
    MoveFloat(from, 1, 1).From().SetEase(Ease::Linear);           // 1 -> 5
    MoveFloat(fast, 8, 4).SetSpeedBased().SetEase(Ease::Linear);  // 4 units/s: 2 s
    Step(0.5f);
    EXPECT_FLOAT_EQ(rel, 3.5f);
    EXPECT_FLOAT_EQ(from, 3);
    EXPECT_FLOAT_EQ(fast, 2);
    Step(1.5f);
    EXPECT_FLOAT_EQ(rel, 5);
    EXPECT_FLOAT_EQ(from, 5);
    EXPECT_FLOAT_EQ(fast, 8);
}

TEST_F(TweensTest, VectorsColoursAndRotations) {
    glm::vec3 pos(1, 2, 3);
    glm::vec4 colour(1, 1, 1, 1);
    // GLM takes w first, so this is the identity rotation.
    glm::quat rot(1, 0, 0, 0);
    Tweens::To([&] { return pos; }, [&](glm::vec3 v) { pos = v; }, glm::vec3(3, 2, 1), 1).SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(1, 0, 0, 0), 1)
        .SetEase(Ease::Linear);
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Tweens::To([&] { return rot; }, [&](glm::quat q) { rot = q; }, quarter, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(pos.x, 2);
    EXPECT_FLOAT_EQ(pos.z, 2);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(rot)), 45, 1e-3f);
    Step(0.5f);
    EXPECT_NEAR(glm::dot(rot, quarter), 1, 1e-6f);
}

TEST_F(TweensTest, DelayedCallAndFloat) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // Adds 100 rather than 1 so that a killed call that still ran would show in the total.
    Tween cancelled = Tweens::DelayedCall(0.25f, [&] { calls += 100; });
    std::vector<float> seen;
    Tweens::Float(0, 1, 0.5f, [&](float p) { seen.push_back(p); }).SetEase(Ease::Linear);
    cancelled.Kill();
    // The call and the float both finish on the second step; the two further steps must add
    // nothing.
    Step(0.25f, 4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1}));
}

// Shakes come from a seeded generator, so equal seeds give equal paths.
std::vector<glm::vec3> ShakePath(TweenRunner& runner, uint32_t seed, glm::vec3 strength) {
    runner.SetSeed(seed);
    glm::vec3 p(10, 0, 0);
    std::vector<glm::vec3> path;
    Tweens::Shake([&] { return p; }, [&](glm::vec3 v) { p = v; }, 0.5f, strength, 16, 90, true)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { path.push_back(p); });
    // Twelve steps make 0.6 s, past the 0.5 s shake, so the tween ends while p and path still
    // exist.
    for (int i = 0; i < 12; ++i) runner.Update(0.05f, 0.05f);
    return path;
}

TEST_F(TweensTest, ShakeIsSeededBoundedAndEndsAtStart) {
    const glm::vec3 strength(0, 0, 14);
    const auto first = ShakePath(runner, 42, strength);
    EXPECT_EQ(first, ShakePath(runner, 42, strength));
    EXPECT_NE(first, ShakePath(runner, 43, strength));
    bool moved = false;
    for (const glm::vec3& p : first) {
        EXPECT_EQ(p.x, 10);  // only the axes with strength move
        EXPECT_EQ(p.y, 0);
        EXPECT_LE(std::abs(p.z), 14);
        // A shake that never moved would pass the bound above, so one sample must go beyond 1.
        moved |= std::abs(p.z) > 1;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(first.back(), glm::vec3(10, 0, 0));
}

TEST_F(TweensTest, JumpArcsAndPunchSpringsBack) {
    glm::vec3 jumper(0, 0, 0);
    Tweens::Jump([&] { return jumper; }, [&](glm::vec3 v) { jumper = v; }, glm::vec3(4, 2, 0), 3, 1, 1)
        .SetEase(Ease::Linear);
    glm::vec3 scale(1);
    float peak = 0;
    Tweens::Punch([&] { return scale; }, [&](glm::vec3 v) { scale = v; }, glm::vec3(0.3f), 1, 10, 1).OnUpdate([&] {
        peak = std::max(peak, scale.x);
    });
    Step(0.05f, 10);
    EXPECT_NEAR(jumper.x, 2, 1e-5f);
    EXPECT_NEAR(jumper.y, 1 + 3, 1e-5f);  // half way up the slope, plus the arc's top
    // One step more than needed, 1.05 s in total, so rounding in the summed steps cannot leave a
    // tween just short of its end.
    Step(0.05f, 11);
    EXPECT_EQ(jumper, glm::vec3(4, 2, 0));
    EXPECT_EQ(scale, glm::vec3(1));
    EXPECT_GT(peak, 1.1f);
}

}  // namespace
}  // namespace clackrun
