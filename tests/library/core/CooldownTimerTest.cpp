/*
 * Polls cooldown timers against a clock that the tests advance by hand. Call returns true when the
 * clock is strictly past nextTime and then sets nextTime to the current time plus the delay. The
 * clock is static, so it is reset around each test.
 */
#include "library/core/CooldownTimer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"

namespace clackrun {
namespace {

class CooldownTimerTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    // In frames short enough that the delta cap never bites.
    static void Advance(double seconds) {
        // Splits long spans into frames of 0.25 s at most, so 0.95 becomes three of 0.25 and one
        // of 0.2. The small limit keeps a rounding remainder from adding a frame.
        for (; seconds > 1e-9; seconds -= 0.25) Time::BeginFrame(std::min(seconds, 0.25));
    }
};

TEST_F(CooldownTimerTest, ANewTimerIsDueAtTheFirstReadingAboveZero) {
    FixedCooldownTimer timer(1);
    EXPECT_FALSE(timer.Call());
    Advance(0.1);
    EXPECT_TRUE(timer.Call());
    EXPECT_FLOAT_EQ(timer.GetTimeLeft(), 1);
    EXPECT_FALSE(timer.Call());  // same frame: not past the new nextTime
    // The first call at 0.1 set nextTime to 1.1. At 1.05 the timer is not due, at 1.15 it is, and
    // the next time becomes 2.15.
    Advance(0.95);
    EXPECT_FALSE(timer.CanCall());
    Advance(0.1);
    EXPECT_TRUE(timer.Call());  // re-armed from this poll, not from the old nextTime
    EXPECT_LE(timer.GetTimeLeft() - 1, 1e-6);
}

TEST_F(CooldownTimerTest, ZeroAndNegativeDelaysFireOncePerAdvancedPoll) {
    for (float delay : {0.0f, -1.0f}) {
        Time::Reset();
        FixedCooldownTimer timer(delay);
        Advance(0.1);
        EXPECT_TRUE(timer.Call());
        // With -1 the new nextTime is 0.1 - 1 = -0.9, already past, so the same-frame check
        // applies to zero alone.
        if (delay == 0) {
            EXPECT_FALSE(timer.Call());
        }
        Advance(0.1);
        EXPECT_TRUE(timer.Call());
    }
}

TEST_F(CooldownTimerTest, GameClockStandsStillAtScaleZeroButRealTimeGoesOn) {
    FixedCooldownTimer game(0.1f), real(0.1f);
    real.unscaledTime = true;
    Advance(0.05);
    EXPECT_TRUE(game.Call());
    EXPECT_TRUE(real.Call());
    Time::SetScale(0);
    int gameFires = 0, realFires = 0;
    for (int i = 0; i < 10; ++i) {
        Advance(0.2);
        gameFires += game.Call();
        realFires += real.Call();
    }
    EXPECT_EQ(gameFires, 0);
    EXPECT_EQ(realFires, 10);
}

TEST_F(CooldownTimerTest, NewDelayCountsFromTheNextRearm) {
    FixedCooldownTimer timer(5);
    Advance(0.1);
    ASSERT_TRUE(timer.Call());
    timer.SetTimeDelay(1);
    // nextTime stays at 5.1 despite the new delay: 2.1 is too early, 5.2 fires, and that rearm
    // uses 1 s.
    Advance(2);
    EXPECT_FALSE(timer.Call());
    Advance(3.1);
    EXPECT_TRUE(timer.Call());
    EXPECT_FLOAT_EQ(timer.GetTimeLeft(), 1);
}

TEST_F(CooldownTimerTest, RandomTimerWithEqualBoundsActsFixed) {
    RandomCooldownTimer timer(Pair<float, float>{2, 2});
    Advance(0.1);
    ASSERT_TRUE(timer.Call());
    EXPECT_FLOAT_EQ(timer.GetTimeLeft(), 2);
}

}  // namespace
}  // namespace clackrun
