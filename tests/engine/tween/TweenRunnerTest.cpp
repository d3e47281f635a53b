/*
 * Feeds the tween runner time by hand and checks when tweens read their start, move, finish, loop
 * and die. Tweens made through the fixture join its runner, and nothing moves until an update,
 * except through calls such as Complete, Restart and Goto that act at once. A Tween is only a
 * handle, so many tests keep one past the end of its tween or use it inside a callback. Update
 * takes game time first and real time second.
 */
#include "engine/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenTestFixture.h"

namespace clackrun {
namespace {

using TweenRunnerTest = TweenFixture;

TEST_F(TweenRunnerTest, ReadsStartWhenFirstRunAndNeverCompletesInTheMakingCall) {
    bool completed = false;
    MoveValue(10, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    value = 4;  // changed after the call: the tween must start from here
    EXPECT_EQ(runner.Count(), 1);
    // Half way from 4 to 10 is 7. A start read in the making call would have given 5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 7);

    int zeroDone = 0;
    Tween instant = MoveValue(-1, 0).OnComplete([&] { ++zeroDone; });
    EXPECT_EQ(zeroDone, 0);
    EXPECT_TRUE(instant.IsActive());
    // Even an update of no time finishes a tween of zero duration. The first tween also runs in
    // it, but was made earlier, so the later one has the last word on value.
    runner.Update(0, 0);
    EXPECT_EQ(zeroDone, 1);
    EXPECT_FLOAT_EQ(value, -1);
    EXPECT_FALSE(instant.IsActive());
    EXPECT_FALSE(completed);  // the first tween was still running (and got overwritten)
}

TEST_F(TweenRunnerTest, DefaultEaseIsOutQuad) {
    MoveValue(1, 1);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenRunnerTest, KillDoesNotCompleteAndStaleHandlesAreHarmless) {
    std::vector<std::string> calls;
    Tween killed = MoveValue(1, 1).SetEase(Ease::Linear);
    killed.OnComplete([&] { calls.push_back("complete a"); }).OnKill([&] { calls.push_back("kill a"); });
    Step(0.5f);
    // A plain kill leaves the value where it stands and runs OnKill without OnComplete.
    // Completing, as further down, runs both, with OnKill last.
    killed.Kill();
    Step(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill a"}));

    float other = 0;
    Tween done = MoveFloat(other, 2, 1);
    done.OnComplete([&] { calls.push_back("complete b"); }).OnKill([&] { calls.push_back("kill b"); });
    done.Complete();  // before it has ever run: reads its start, then jumps to the end
    EXPECT_FLOAT_EQ(other, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill a", "complete b", "kill b"}));

    // Three ways to hold a dead handle: killed, completed and never bound to a tween. Each call on
    // one must do nothing, the chained setters included, and a listener id of 0 means that none
    // was added.
    for (Tween stale : {killed, done, Tween()}) {
        EXPECT_FALSE(stale.IsActive());
        stale.Kill(true);
        stale.Complete();
        stale.Restart();
        stale.Goto(0.5f);
        stale.SetEase(Ease::InBack).SetLoops(3).OnComplete([&] { calls.push_back("late"); });
        EXPECT_EQ(stale.AddEndListener([] {}), 0u);
    }
    Step(1);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(TweenRunnerTest, LoopTypes) {
    struct Case {
        LoopType type;
        float at1_25;
        float end;
    };
    // After 1.25 s each tween is 0.25 s into its second loop: Restart gives 0.25, Yoyo 1 - 0.25
    // and Incremental 1 + 0.25. After three loops Yoyo ends on a forward pass at 1, while
    // Incremental has added 1 three times.
    for (const Case& c :
         {Case{LoopType::Restart, 0.25f, 1}, Case{LoopType::Yoyo, 0.75f, 1}, Case{LoopType::Incremental, 1.25f, 3}}) {
        // Each tween reads its start from value, so the last case's end must not leak into the
        // next.
        value = 0;
        int steps = 0;
        int completes = 0;
        MoveValue(1, 1).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
        Step(0.25f, 5);
        EXPECT_FLOAT_EQ(value, c.at1_25);
        Step(0.25f, 7);
        EXPECT_FLOAT_EQ(value, c.end);
        // The last loop counts as a step too, in addition to the completion.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(runner.Count(), 0);
    }
}

TEST_F(TweenRunnerTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    Tween loop = MoveValue(1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 41 steps make 10.25 s, so ten loops are done and the next is 0.25 s old. Counting from 0,
    // even loops run forward.
    Step(0.25f, 41);
    EXPECT_TRUE(loop.IsActive());
    EXPECT_EQ(loop.CompletedLoops(), 10);
    EXPECT_FLOAT_EQ(value, 0.25f);
    loop.Complete();  // loop 10 is forward, so it ends at the end value
    EXPECT_FALSE(loop.IsActive());
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenRunnerTest, RealTimeRunsAtTimeScaleZero) {
    float game = 0;
    float real = 0;
    MoveFloat(game, 1, 1).SetEase(Ease::Linear);
    MoveFloat(real, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    // No game time but half a second of real time, as in a paused game. The next update does the
    // reverse.
    runner.Update(0, 0.5f);
    EXPECT_FLOAT_EQ(game, 0);
    EXPECT_FLOAT_EQ(real, 0.5f);
    runner.Update(0.25f, 0);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenRunnerTest, DelayWaitsBeforeReadingTheStart) {
    Tween delayed = MoveValue(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    value = 6;
    EXPECT_TRUE(delayed.IsPlaying());
    // The start is read when the delay ends, so it is 6 and not 0: 6 + 0.25 * 4 = 7. Elapsed
    // leaves the delay out, although the tween counts as playing during it.
    Step(0.5f);  // 0.25 s past the delay
    EXPECT_FLOAT_EQ(value, 7);
    EXPECT_FLOAT_EQ(delayed.Elapsed(), 0.25f);
}

TEST_F(TweenRunnerTest, TargetDeathKillsSilently) {
    auto target = std::make_unique<Object>();
    int sets = 0;
    int completes = 0;
    int kills = 0;
    Tweens::To([] { return 0.0f; }, [&](float) { ++sets; }, 1, 1)
        .SetTarget(*target)
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    Step(0.1f);
    EXPECT_TRUE(runner.IsTweening(*target));
    const int setsBefore = sets;
    target.reset();
    Step(0.1f);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(TweenRunnerTest, KillByIdAndTarget) {
    Object owner;
    float a = 0, b = 0, c = 0, d = 0;
    MoveFloat(a, 1, 1).SetId(7);
    MoveFloat(b, 1, 1).SetId("toggle_7");
    MoveFloat(c, 1, 1).SetId("toggle_7").SetTarget(owner);
    MoveFloat(d, 1, 1).SetTarget(owner);
    EXPECT_TRUE(runner.IsTweening("toggle_7"));
    // Takes b and c. Since c also had the owner as its target, only d is left for the kill by
    // owner below.
    EXPECT_EQ(runner.Kill("toggle_7"), 2);
    EXPECT_FALSE(runner.IsTweening("toggle_7"));
    EXPECT_TRUE(runner.IsTweening(7));
    EXPECT_EQ(runner.Kill(owner, true), 1);  // completes the one left on owner
    EXPECT_FLOAT_EQ(d, 1);
    EXPECT_EQ(runner.Count(), 1);
    EXPECT_EQ(runner.Kill(TweenId()), 0);  // no id matches nothing, not everything
    Step(0.5f);
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, 0);
    // The one still running is a, whose number 7 matched neither the text id nor the owner.
    EXPECT_EQ(runner.KillAll(), 1);
}

TEST_F(TweenRunnerTest, CallbacksMayKillAndMakeTweens) {
    float chained = 0;
    // Declared empty before the tween is made, so that the callback can hold a reference to the
    // handle it will later kill through.
    Tween self;
    int selfUpdates = 0;
    self = MoveValue(1, 1).OnUpdate([&] {
        ++selfUpdates;
        self.Kill();  // the tween whose callback is running
        self.Complete();
    });
    float other = 0;
    Tween victim;
    // With zero duration it completes in the first update, between the turns of self and victim,
    // which run in the order they were made.
    MoveFloat(chained, 0, 0).OnComplete([&] {
        victim.Kill();                // one later in the same update
        MoveFloat(chained, 5, 0.1f);  // starts in the next update, not this one
    });
    victim = MoveFloat(other, 1, 1);
    Step(0.1f);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_FALSE(self.IsActive());
    // Killed before its turn came, so it never wrote a value.
    EXPECT_EQ(other, 0);
    EXPECT_EQ(chained, 0);
    // Only the tween made inside the callback is left, and its 0.1 s is used up by the next step.
    EXPECT_EQ(runner.Count(), 1);
    Step(0.1f);
    EXPECT_FLOAT_EQ(chained, 5);
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(TweenRunnerTest, ThrowingCallbackIsLoggedAndEndsOnlyThatCall) {
    LogCapture log;
    Log::SetStderr(false);
    bool completed = false;
    // The throw happens at each update, yet the tween must still reach its end and run OnComplete,
    // and the tween after it must still get its turn.
    MoveValue(1, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] { completed = true; });
    float other = 0;
    MoveFloat(other, 1, 0.5f).SetEase(Ease::Linear);
    Step(0.25f, 2);
    // Turned on again before the checks, so the setting does not leak into later tests.
    Log::SetStderr(true);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(other, 1);
}

TEST_F(TweenRunnerTest, PausePlayRestartGoto) {
    Tween t = MoveValue(1, 1).SetEase(Ease::Linear);
    Step(0.25f);
    t.Pause();
    // Time that passes during a pause is lost, not caught up on: the next step after Play goes
    // from 0.25 to 0.5.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0);  // back to the start value read the first time
    // Goto writes the value at once and leaves the tween paused. Going to the very end completes
    // it instead, and the handle goes dead.
    t.Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FALSE(t.IsPlaying());
    t.Goto(1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenRunnerTest, EndListenersHearCompletionAndKill) {
    int ends = 0;
    Tween a = MoveValue(1, 0.1f);
    Tween b = MoveValue(1, 1);
    Tween c = MoveValue(1, 1);
    a.AddEndListener([&] { ++ends; });
    b.AddEndListener([&] { ++ends; });
    // The listener is removed by the id that adding it returned, so c must end unheard.
    c.RemoveEndListener(c.AddEndListener([&] { ++ends; }));
    // Long enough for a alone to finish.
    Step(0.2f);
    EXPECT_EQ(ends, 1);
    b.Kill();
    c.Kill();
    // The kill of b adds the second call, and that of c adds none.
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace clackrun
