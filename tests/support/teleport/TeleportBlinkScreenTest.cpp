/*
 * These tests cover how long the screen stays black after a teleport, and how the blink screen
 * fades out and calls back. The callbacks append to one string, so a single comparison shows which
 * ran, how often and in what order. A fade owes two calls, one when the hold ends and one after
 * the screen is clear, and cutting it short must still deliver both.
 */
#include "support/teleport/TeleportBlinkScreen.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "publisher/PublisherFixture.h"
#include "support/teleport/TeleportPresentationSystem.h"

namespace clackrun::testing {
namespace {

class TeleportBlinkTest : public PublisherTest {
protected:
    TeleportBlinkScreen& Screen() {
        SceneObject& o = Spawn<TeleportBlinkScreen>("Blink");
        return *o.GetComponent<TeleportBlinkScreen>();
    }
    std::string calls;
    std::function<void()> Note(const char* what) {
        return [this, what] { calls += what; };
    }
};

TEST_F(TeleportBlinkTest, TheHoldGrowsWithTheJumpUpToItsMaximum) {
    SceneObject& o = Spawn<TeleportPresentationSystem>("Presentation");
    TeleportPresentationSystem& p = *o.GetComponent<TeleportPresentationSystem>();
    // The hold runs from min to max by the share of the far distance: 60 of 120 is 0.5, so 0.22 +
    // 0.5 * 0.43 = 0.435. A max below the min gives the min, and a far distance of 0 gives the
    // full max.
    struct Case {
        float distance, min, max, far, hold;
    } cases[] = {
        {0, 0.22f, 0.65f, 120, 0.22f}, {60, 0.22f, 0.65f, 120, 0.435f}, {500, 0.22f, 0.65f, 120, 0.65f},
        {60, 0.5f, 0.3f, 120, 0.5f},   {0.5f, 0.22f, 0.65f, 0, 0.65f},
    };
    for (const Case& c : cases) {
        p.minBlinkHoldSeconds = c.min;
        p.maxBlinkHoldSeconds = c.max;
        p.distanceForMaxBlinkHold = c.far;
        EXPECT_NEAR(p.CalculateBlinkHoldSeconds({0, 0, 0}, {0, 0, c.distance}), c.hold, 1e-5f) << c.distance;
    }
}

TEST_F(TeleportBlinkTest, AFadeHoldsThenEasesOutAndEndsTheFrameAfterItIsClear) {
    TeleportBlinkScreen& screen = Screen();
    EXPECT_EQ(screen.Alpha(), 0) << "clear at creation";
    screen.ShowBlackImmediately();
    EXPECT_EQ(screen.Alpha(), 1);
    screen.FadeOutAfterTeleport(0.2f, 0.28f, Note("reveal "), Note("done"));
    StepSeconds(0.1);
    EXPECT_EQ(calls, "") << "still holding black";
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }, 1));
    EXPECT_EQ(calls, "reveal ");
    // The wait ends on the first frame below 0.3, so the value read next lies just under that
    // mark.
    StepUntil([&] { return screen.Alpha() < 0.3f; }, 1);
    float half = screen.Alpha();
    EXPECT_NEAR(half, 0.25f, 0.05f) << "half way through the fade";
    ASSERT_TRUE(StepUntil([&] { return screen.Alpha() == 0; }, 1));
    EXPECT_EQ(calls, "reveal ");
    Step();
    EXPECT_EQ(calls, "reveal done");

    calls.clear();
    // A negative hold counts as none, and both callbacks run before the call returns.
    screen.FadeOutAfterTeleport(-1, 0, Note("reveal "), Note("done"));
    EXPECT_EQ(calls, "reveal done") << "no hold, no fade: at once";
}

TEST_F(TeleportBlinkTest, AFadeThatIsCutOffStillRunsWhatItOwedOnceInOrder) {
    TeleportBlinkScreen& screen = Screen();
    screen.ShowBlackImmediately();
    screen.FadeOutAfterTeleport(1, 0.3f, Note("a1 "), Note("a2 "));
    // The hold of one second has barely begun, so neither callback has run, and both are delivered
    // inside this call.
    screen.ShowBlackImmediately();
    EXPECT_EQ(calls, "a1 a2 ");
    screen.FadeOutAfterTeleport(0, 1, Note("b1 "), Note("b2 "));
    // With no hold, b1 may already have run when the next fade starts, and it must not run a
    // second time.
    Step();
    screen.FadeOutAfterTeleport(1, 1, Note("c1 "), Note("c2 "));
    EXPECT_EQ(calls, "a1 a2 b1 b2 ");
    screen.Owner().SetActive(false);
    EXPECT_EQ(calls, "a1 a2 b1 b2 c1 c2 ");
    // Three seconds outlast the hold and fade of the third call, so a late repeat would show in
    // the string.
    StepSeconds(3);
    EXPECT_EQ(calls, "a1 a2 b1 b2 c1 c2 ");
}

}  // namespace
}  // namespace clackrun::testing
