/*
 * Plays sequences of linear tweens by hand-fed time steps and compares the values with a timeline
 * worked out on paper. A sequence takes over the tweens added to it and drives them from its own
 * clock, so the tests look at placement, looping and ownership.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenTestFixture.h"

namespace clackrun {
namespace {

class SequenceTest : public TweenFixture {
protected:
    // With a linear ease the value is proportional to time, so each expectation can be worked out
    // by hand.
    Tween Linear(float& v, float end, float duration) { return MoveFloat(v, end, duration).SetEase(Ease::Linear); }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacks) {
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> calls;
    Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 1))         // 0..1
        .Append(Linear(b, 1, 1))        // 1..2
        .Join(Linear(c, 1, 0.5f))       // 1..1.5
        .Insert(0.5f, Linear(d, 1, 1))  // 0.5..1.5
        .PrependInterval(0.5f)          // everything 0.5 s later
        .AppendInterval(0.5f)           // ends at 3
        .InsertCallback(0, [&] { calls.push_back("start"); })
        .AppendCallback([&] { calls.push_back("end"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // Two appended seconds plus 0.5 s in front and 0.5 s behind. The joined and inserted tweens
    // overlap them and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 3);
    // The start callback was inserted after the shift, so it sits at 0 and fires now, while a
    // waits until 0.5.
    Step(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    EXPECT_EQ(a, 0);
    Step(0.75f);  // t = 1
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(d, 0);
    Step(0.75f);  // t = 1.75
    // After the shift b starts at 1.5, c runs from 1.5 to 2 and d from 1 to 2, which gives 0.25,
    // 0.25 / 0.5 and 0.75.
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_FLOAT_EQ(d, 0.75f);
    Step(1);  // t = 2.75
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(calls.size(), 1u);
    Step(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "complete"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(SequenceTest, ChildrenReadTheirStartWhenReachedAndRewindOnEachLoop) {
    Sequence seq = Tweens::Sequence();
    seq.Append(Linear(value, 1, 1)).Append(Linear(value, 3, 1)).SetLoops(2);
    // At 1.5 s the second child is half way from 1 to 3. Had it read its start when it was made,
    // it would run from 0 and give 1.5.
    Step(0.5f, 3);  // the second child starts where the first ended
    EXPECT_FLOAT_EQ(value, 2);
    Step(0.5f, 2);  // second loop: back to the first child's start
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
    float a = 0, b = 0;
    Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1)).SetLoops(2, LoopType::Yoyo);
    // At 2.5 s the timeline stands at 1.5 and is running back, so b is half undone and a not yet
    // touched.
    Step(0.5f, 5);  // 0.5 s into the backward loop
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 0);
}

TEST_F(SequenceTest, ChildrenBelongToTheSequence) {
    Object owner;
    float a = 0;
    Tween child = Linear(a, 1, 1);
    Sequence seq = Tweens::Sequence().Append(child);
    seq.SetTarget(owner);
    // The child is no longer counted on its own.
    EXPECT_EQ(runner.Count(), 1);
    child.Kill();  // a child is driven by its sequence, not by its handle
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Sequence late = Tweens::Sequence();
    late.Append(child);  // already taken: ignored
    EXPECT_EQ(late.Duration(), 0);
    seq.Append(Linear(a, 2, 1));  // already running: ignored
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    // Killing by target ends the one sequence, and its child goes with it.
    EXPECT_EQ(runner.Kill(owner), 1);
    EXPECT_FALSE(child.IsActive());
}

}  // namespace
}  // namespace clackrun
