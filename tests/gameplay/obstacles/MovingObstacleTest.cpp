/*
 * Steps two kinds of moving obstacle through simulated time and checks their state and position at
 * chosen moments. The helpers spawn a pair of crush walls or a single axis mover with just the
 * settings a test varies, leaving the other durations and distances at their defaults. The
 * sampling times are therefore tied to those defaults: changing one shifts the phase that a check
 * falls into.
 */
#include <gtest/gtest.h>

#include "../GameplayFixture.h"
#include "engine/scene/Transform.h"
#include "gameplay/obstacles/CrushWallPair.h"
#include "gameplay/obstacles/LocalAxisMover.h"

namespace clackrun::testing {
namespace {

using WallState = CrushWallPair::State;
using MoverState = LocalAxisMover::MoverState;

class MovingObstacleTest : public GameplayTest {
protected:
    CrushWallPair& Walls(bool loop) {
        SceneObject& root = Spawn<CrushWallPair>("Crusher", [&](SceneObject& o) {
            auto& pair = *o.GetComponent<CrushWallPair>();
            pair.leftWall = SceneObject::Create("Left", &o.GetTransform()).GetTransform();
            pair.rightWall = SceneObject::Create("Right", &o.GetTransform()).GetTransform();
            // The open positions are 3 from the centre on either side. The closed ones keep their
            // defaults, which the tests read as -1 and 1.
            pair.leftOpenLocalPosition = {-3, 0, 0};
            pair.rightOpenLocalPosition = {3, 0, 0};
            pair.loop = loop;
        });
        return *root.GetComponent<CrushWallPair>();
    }
    LocalAxisMover& Mover(bool startAtStart, bool loop) {
        SceneObject& root = Spawn<LocalAxisMover>("Lift", [&](SceneObject& o) {
            auto& mover = *o.GetComponent<LocalAxisMover>();
            mover.startAtStartPosition = startAtStart;
            mover.loop = loop;
            mover.pauseAtEnd = 0.5f;
        });
        return *root.GetComponent<LocalAxisMover>();
    }
};

TEST_F(MovingObstacleTest, CrushWallsWithoutLoopCloseOnceAndStayClosed) {
    CrushWallPair& pair = Walls(false);
    StepSeconds(0.9);  // the open pause lasts 1 s
    EXPECT_EQ(pair.CurrentState(), WallState::OpenPause);
    EXPECT_FLOAT_EQ(pair.leftWall->LocalPosition().x, -3);
    StepSeconds(0.5);  // 0.4 s into the 0.75 s close
    EXPECT_EQ(pair.CurrentState(), WallState::Closing);
    float x = pair.leftWall->LocalPosition().x;
    // Strictly between open and closed: the wall travels gradually and has not jumped to its goal.
    EXPECT_GT(x, -3);
    EXPECT_LT(x, -1);
    StepSeconds(0.5);  // closed at 1.75 s, paused for 0.2 s
    EXPECT_EQ(pair.CurrentState(), WallState::ClosedPause);
    StepSeconds(0.3);
    EXPECT_EQ(pair.CurrentState(), WallState::Stopped);
    EXPECT_FALSE(pair.IsPlaying());
    // Three more seconds would cover another full close if the pair had started over.
    StepSeconds(3);
    EXPECT_FLOAT_EQ(pair.leftWall->LocalPosition().x, -1);
    EXPECT_FLOAT_EQ(pair.rightWall->LocalPosition().x, 1);
}

TEST_F(MovingObstacleTest, LoopingCrushWallsOpenAgainAndRepeat) {
    CrushWallPair& pair = Walls(true);
    // Pause 1 s and close 0.75 s end at 1.75 s, and the closed pause is over before 2.1 s.
    StepSeconds(2.1);
    EXPECT_EQ(pair.CurrentState(), WallState::Opening);
    StepSeconds(1.3);  // the 1.25 s opening ends on the open positions
    EXPECT_EQ(pair.CurrentState(), WallState::OpenPause);
    EXPECT_FLOAT_EQ(pair.rightWall->LocalPosition().x, 3);
    // Now at 4.4 s, past the second open pause of 1 s, so the cycle has begun again.
    StepSeconds(1.0);
    EXPECT_EQ(pair.CurrentState(), WallState::Closing);
}

TEST_F(MovingObstacleTest, CrushWallsWithoutWallsNeverPlay) {
    SceneObject& root = Spawn<CrushWallPair>("Crusher");
    Step();
    EXPECT_FALSE(root.GetComponent<CrushWallPair>()->IsPlaying());
}

TEST_F(MovingObstacleTest, MoverWithoutLoopGoesOutAndBackThenStops) {
    LocalAxisMover& mover = Mover(true, false);
    Step();
    EXPECT_EQ(mover.State(), MoverState::MovingToEnd);
    StepSeconds(1.9);  // 1.8 s out
    EXPECT_EQ(mover.State(), MoverState::PauseAtEnd);
    EXPECT_FLOAT_EQ(mover.GetTransform().LocalPosition().y, 5);
    // At 2.4 s: 1.8 s out plus the 0.5 s pause end at 2.3 s, so the way back has just begun.
    StepSeconds(0.5);
    EXPECT_EQ(mover.State(), MoverState::MovingToStart);
    StepSeconds(2);
    EXPECT_EQ(mover.State(), MoverState::Stopped);
    EXPECT_FLOAT_EQ(mover.GetTransform().LocalPosition().y, 0);
}

TEST_F(MovingObstacleTest, MoverStartedAtTheEndReturnsAndStops) {
    LocalAxisMover& mover = Mover(false, false);
    Step();
    EXPECT_EQ(mover.State(), MoverState::MovingToStart);
    // One frame after starting at the far end of the 5 unit travel, the lift has barely left it.
    EXPECT_GT(mover.GetTransform().LocalPosition().y, 4.5f);
    StepSeconds(2);
    EXPECT_EQ(mover.State(), MoverState::Stopped);
    EXPECT_FLOAT_EQ(mover.GetTransform().LocalPosition().y, 0);
}

TEST_F(MovingObstacleTest, ZeroDurationMovesCompleteWithinAFrame) {
    LocalAxisMover& mover = Mover(true, true);
    mover.moveToEndDuration = 0;
    // A long pause holds the mover at its end, so the state is still PauseAtEnd after two frames
    // even though it loops.
    mover.pauseAtEnd = 10;
    mover.moveToEndCurve = Curve();  // no keys: straight
    Step(2);
    EXPECT_EQ(mover.State(), MoverState::PauseAtEnd);
    EXPECT_FLOAT_EQ(mover.GetTransform().LocalPosition().y, 5);
}

}  // namespace
}  // namespace clackrun::testing
