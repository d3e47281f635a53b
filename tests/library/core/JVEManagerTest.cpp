/*
 * Exercises the services reached through JVEManager::Ins(), namely nested pausing, time scale and
 * an optional vibrator, and then the coloured log output. Pausing keeps a count next to the
 * engine's scale, and the two can disagree.
 */
#include "library/core/JVEManager.h"

#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "library/core/JVLogger.h"

namespace clackrun::testing {
namespace {

using JVEManagerTest = LibraryTest;

TEST_F(JVEManagerTest, PausesNestAndAnUnmatchedUnpauseGoesNegative) {
    TimeSystem& time = JVEManager::Ins()->Time();
    time.Pause();
    time.Pause();
    time.UnPause();
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(time.IsPaused());
    time.UnPause();
    // The count went 2, 1, 0, and the scale came back at 0.
    EXPECT_EQ(Time::Scale(), 1);

    time.UnPause();  // nothing to match
    EXPECT_EQ(time.numPaused, -1);
    time.Pause();
    EXPECT_EQ(Time::Scale(), 0);
    // The count went from -1 to 0, and IsPaused needs a positive count, although Pause has set the
    // scale to 0.
    EXPECT_FALSE(time.IsPaused());  // the engine is stopped all the same
    time.UnPause();
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(JVEManagerTest, SettingTheScaleWhilePausedAppliesAtOnce) {
    TimeSystem& time = JVEManager::Ins()->Time();
    time.Pause();
    time.SetTimeScale(0.5f);
    EXPECT_EQ(Time::Scale(), 0.5f);
    EXPECT_TRUE(time.IsPaused());
    time.UnPause();
    // Unpausing restores the last scale that was set, not 1.
    EXPECT_EQ(Time::Scale(), 0.5f);
    time.SetTimeScale(1);
}

TEST_F(JVEManagerTest, VibratorIsOptional) {
    struct Counter : IVibrator {
        void SoftVibrate() override { ++count; }
        int count = 0;
    } counter;
    VibratorController& vibrator = JVEManager::Ins()->Vibrator();
    vibrator.SoftVibrate();
    vibrator.SetVibrator(&counter);
    vibrator.SoftVibrate();
    // The controller holds a pointer to a local object, so it is removed before counter goes out
    // of scope.
    vibrator.RemoveVibrator();
    vibrator.SoftVibrate();
    EXPECT_EQ(counter.count, 1);
}

TEST(JVLoggerTest, WritesTheColourWithoutAlpha) {
    LogCapture capture;
    JVLogger::Log("hello", {0, 1, 0, 0.5f});
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "<color=#00FF00>hello</color>");
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
}

}  // namespace
}  // namespace clackrun::testing
