/*
 * Covers coroutine routines started on a component: when they resume, what ends them, and how
 * waits relate to frames and time. Runner stamps each line it says with the frame number, so the
 * expected lists show both order and timing. StartRoutine runs the body up to its first real wait,
 * and each Step then advances the runtime by 1/60 second. Handles read as none once their routine
 * has ended, whether it finished, failed or was killed.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/Time.h"

namespace clackrun::testing {
namespace {

using Lines = std::vector<std::string>;

class Runner : public Component {
public:
    Lines lines;
    // A line said before the first Step ends in "@0", one said during it in "@1".
    void Say(std::string s) { lines.push_back(std::move(s) + "@" + std::to_string(Time::Frame())); }

    Routine Inner(bool waits) {
        Say("inner");
        if (waits) co_await Wait::NextFrame();
        Say("inner done");
    }
    Routine Outer(bool innerWaits) {
        Say("outer");
        co_await Inner(innerWaits);
        Say("outer done");
    }
    Routine Ticker(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            Say(name);
            co_await Wait::NextFrame();
        }
    }
    Routine EndsItsObject(bool destroy) {
        Say("step");
        if (destroy) {
            SceneObject::Destroy(Owner());
        } else {
            // Kills the routine while its body is still running; the body goes on to the co_await
            // below and is not resumed after it.
            Owner().SetActive(false);
        }
        co_await Wait::NextFrame();
        Say("never");
    }
    // Throws after a wait, so the error surfaces while the runtime resumes the routine, not inside
    // StartRoutine.
    Routine Throws() {
        Say("before");
        co_await Wait::NextFrame();
        throw std::runtime_error("routine failed");
    }
};

TEST_F(SceneTest, FirstStepRunsInsideStartAndAFinishedHandleReadsNone) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    RoutineHandle done = r.StartRoutine(r.Outer(false));
    // A nested routine that never waits costs no frame.
    EXPECT_EQ(r.lines, (Lines{"outer@0", "inner@0", "inner done@0", "outer done@0"}));
    EXPECT_FALSE(done);
    // Inner now waits one frame. Outer goes on in the same frame in which Inner ends, hence "outer
    // done@1" after a single Step.
    RoutineHandle waiting = r.StartRoutine(r.Outer(true));
    EXPECT_TRUE(waiting);
    Step();
    EXPECT_EQ(r.lines.back(), "outer done@1");
    EXPECT_FALSE(waiting);
}

TEST_F(SceneTest, RoutinesResumeInStartOrderAndNeverInTheirOwnPass) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    r.StartRoutine(r.Ticker("a", 2));
    r.StartRoutine(r.Ticker("b", 2));
    // The first Step gives a@1 and b@1; in the second both resume from their last wait, leave the
    // loop and say nothing.
    Step(2);
    EXPECT_EQ(r.lines, (Lines{"a@0", "b@0", "a@1", "b@1"}));
}

TEST_F(SceneTest, SecondsWaitFollowsGameTimeAndRealWaitIgnoresScale) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    // The captures live in the lambda object, not in the coroutine, so the lambda needs a name and
    // must outlast the routine's last step.
    auto game = [&]() -> Routine {
        co_await Wait::Seconds(0.1f);
        r.Say("game");
    };
    auto real = [&]() -> Routine {
        co_await Wait::RealSeconds(0.1f);
        r.Say("real");
    };
    r.StartRoutine(game());
    r.StartRoutine(real());
    Time::SetScale(0);
    // 0.1 s at 1/60 s a frame is 6 frames, hence "real@6". Game time stands still at scale 0, so
    // "game" is still waiting after 12.
    Step(12);
    EXPECT_EQ(r.lines, (Lines{"real@6"}));
    Time::SetScale(1);
    Step(7);
    EXPECT_EQ(r.lines.size(), 2u);
}

TEST_F(SceneTest, RoutineThatEndsItsOwnObjectDiesAtItsNextWait) {
    // Deactivation kills at once, from inside the routine's own step.
    auto& o = SceneObject::Create("R");
    auto& r = o.AddComponent<Runner>();
    EXPECT_FALSE(r.StartRoutine(r.EndsItsObject(false)));
    // Activating the object again must not revive the killed routine.
    o.SetActive(true);
    Step(2);
    EXPECT_EQ(r.lines, (Lines{"step@0"}));

    // Destruction waits for the frame's end, and the routine never resumes.
    auto& d = SceneObject::Create("D").AddComponent<Runner>();
    RoutineHandle h = d.StartRoutine(d.EndsItsObject(true));
    EXPECT_TRUE(h);
    Lines* lines = &d.lines;
    // Read before the next Step, which frees the component and its lines. The frame is 2 because
    // of the two steps above.
    EXPECT_EQ(*lines, (Lines{"step@2"}));
    Step(2);
    EXPECT_FALSE(h);
}

TEST_F(SceneTest, DisablingTheComponentKeepsItsRoutines) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    r.StartRoutine(r.Ticker("t", 3));
    r.SetEnabled(false);
    Step(2);
    // One line at the start and one in each of two frames. Deactivating the object, by contrast,
    // would have ended the routine.
    EXPECT_EQ(r.lines.size(), 3u);
}

TEST_F(SceneTest, ErrorInARoutineIsLoggedAndEndsIt) {
    LogCapture log;
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    RoutineHandle h = r.StartRoutine(r.Throws());
    Step(2);
    EXPECT_TRUE(log.Contains("routine failed", LogLevel::Error));
    EXPECT_FALSE(h);
}

TEST_F(SceneTest, StopRoutineKillsWithoutCompleting) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    RoutineHandle h = r.StartRoutine(r.Outer(true));
    r.StopRoutine(h);
    Step(2);
    // Stopping the outer routine also ends the nested one it is waiting on: "inner done" is
    // missing too.
    EXPECT_EQ(r.lines, (Lines{"outer@0", "inner@0"}));
    r.StopRoutine(h);  // harmless on a stale handle
}

TEST_F(SceneTest, UntilWaitsFromTheNextFrame) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    bool open = true;
    auto routine = [&]() -> Routine {
        co_await Wait::Until([&] { return open; });
        r.Say("open");
        co_await Wait::EndOfFrame();
        r.Say("end");
    };
    r.StartRoutine(routine());
    // The condition is already true, yet the start doesn't go past the wait. The end-of-frame wait
    // then completes within that same frame.
    EXPECT_TRUE(r.lines.empty());
    Step();
    EXPECT_EQ(r.lines, (Lines{"open@1", "end@1"}));
}

}  // namespace
}  // namespace clackrun::testing

namespace clackrun::testing {
namespace {

// A wait's condition may hold owning captures; under the sanitizers this shows
// that none is released twice.
TEST_F(SceneTest, UntilConditionsWithOwningCapturesAreReleasedOnce) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    auto token = std::make_shared<int>(0);
    // The pointer is a parameter, so the coroutine keeps its own copy; a capture would stay in the
    // lambda.
    auto routine = [&r](std::shared_ptr<int> held) -> Routine {
        auto ready = [held] { return *held > 0; };
        co_await Wait::Until(ready);
        r.Say("released");
    };
    r.StartRoutine(routine(token));
    *token = 1;
    // Drops the test's share, leaving the int to the routine's copies; one release too many would
    // free it while still in use.
    token.reset();
    Step(2);
    EXPECT_EQ(r.lines.size(), 1u);
}

}  // namespace
}  // namespace clackrun::testing

#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"

namespace clackrun::testing {
namespace {

TEST_F(SceneTest, RoutineWaitsOnATweenMadeInTheWait) {
    // Each test has a new runtime, so the runner is installed here, before the tween is made.
    TweenRunner::Install(*runtime);
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    auto routine = [&r]() -> Routine {
        co_await Tweens::DelayedCall(0.05f, [] {});
        r.Say("after");
    };
    r.StartRoutine(routine());
    // The 0.05 s delay takes about 3 frames, so 10 leave ample room.
    Step(10);
    EXPECT_EQ(r.lines.size(), 1u);
}

}  // namespace
}  // namespace clackrun::testing
