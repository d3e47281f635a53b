/*
 * Moves a ball along three points and checks which points it reports, where it stands and how it
 * turns. The point event and the completion event write to one list, -1 marking completion, so a
 * single comparison covers both the visits and their order. Sampling times lie about 0.1 s past an
 * expected arrival, which leaves room for the frame length.
 */
#include "gameplay/obstacles/WaypointMover.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "../GameplayFixture.h"
#include "engine/scene/Transform.h"

namespace clackrun::testing {
namespace {

using LoopMode = WaypointMover::LoopMode;

// Three points 2 m apart along +X; at the fallback speed of 4 a leg takes 0.5 s.
class WaypointMoverTest : public GameplayTest {
protected:
    WaypointMover& Path(LoopMode mode, float waitAtMiddle = 0) {
        SceneObject& root = Spawn<WaypointMover>("Track", [&](SceneObject& o) {
            auto& mover = *o.GetComponent<WaypointMover>();
            mover.movingRoot = SceneObject::Create("Ball", &o.GetTransform()).GetTransform();
            for (int i = 0; i < 3; ++i) {
                SceneObject& p = SceneObject::Create("P" + std::to_string(i), &o.GetTransform());
                p.GetTransform().SetLocalPosition({2.0f * i, 0, 0});
                // Only the middle point can be given a wait; the two ends have none.
                mover.points.push_back({Ref<Transform>(p.GetTransform()), 0, i == 1 ? waitAtMiddle : 0});
            }
            mover.loopMode = mode;
            mover.PointReached.Add([this](int index) { visits.push_back(index); });
            mover.onPathCompleted.AddListener([this] { visits.push_back(-1); });
        });
        return *root.GetComponent<WaypointMover>();
    }
    std::vector<int> visits;
};

TEST_F(WaypointMoverTest, EndsOfThePathFollowTheLoopMode) {
    struct Case {
        LoopMode mode;
        std::vector<int> visits;  // -1: path completed
    };
    // 3.1 s is room for six legs of 0.5 s. PingPong turns round at both ends, Loop goes on with 1
    // after 2 without reporting 0 or a completion, and ResetToStart completes each second, three
    // times in all. Once stops after two legs.
    for (const Case& c :
         {Case{LoopMode::PingPong, {1, 2, 1, 0, 1, 2}}, Case{LoopMode::Loop, {1, 2, 1, 2, 1, 2}},
          Case{LoopMode::ResetToStart, {1, 2, -1, 1, 2, -1, 1, 2, -1}}, Case{LoopMode::Once, {1, 2, -1}}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        visits.clear();
        WaypointMover& mover = Path(c.mode);
        StepSeconds(3.1);
        EXPECT_EQ(visits, c.visits);
        if (c.mode == LoopMode::Once) {
            EXPECT_FALSE(mover.IsPlaying());
            EXPECT_FLOAT_EQ(mover.movingRoot->Position().x, 4);
        }
        // The mover stays in the scene and would go on adding to the shared list during the next
        // case.
        mover.Owner().SetActive(false);
    }
}

TEST_F(WaypointMoverTest, AuthoredListenersOfAReachedPointGetItsIndex) {
    WaypointMover& leader = Path(LoopMode::Once);
    WaypointMover& follower = Path(LoopMode::Once);
    Step();
    // With its own movement stopped, the follower's position can change just through the leader's
    // event.
    follower.Stop();
    // The argument is left empty and the event supplies the index: 1 puts the follower at x = 2,
    // then 2 puts it at x = 4.
    leader.onPointReached.listeners.push_back({Ref<Object>(follower), "SnapToPoint", {}});
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(follower.movingRoot->Position().x, 2);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(follower.movingRoot->Position().x, 4);
}

TEST_F(WaypointMoverTest, WaitsOnArrivalAndLandsExactly) {
    WaypointMover& mover = Path(LoopMode::Once, 1);
    StepSeconds(0.6);
    // The visit is reported on arrival at 0.5 s, before the wait of 1 s begins.
    EXPECT_EQ(visits, std::vector<int>{1});
    EXPECT_FLOAT_EQ(mover.movingRoot->Position().x, 2);
    StepSeconds(0.8);  // still waiting
    EXPECT_FLOAT_EQ(mover.movingRoot->Position().x, 2);
    // At 2.2 s: 0.5 s for the first leg, 1 s of waiting and 0.5 s for the second end at 2 s.
    StepSeconds(0.8);
    EXPECT_EQ(visits, (std::vector<int>{1, 2, -1}));
}

TEST_F(WaypointMoverTest, TooFewPointsOrALostPointStopTheMover) {
    WaypointMover& mover = Path(LoopMode::PingPong);
    mover.points.resize(1);
    mover.Restart();
    EXPECT_FALSE(mover.IsPlaying());

    WaypointMover& other = Path(LoopMode::PingPong);
    Step();
    // Destroyed during the first leg, while the ball is heading for this very point.
    SceneObject::Destroy(other.points[1].point->Owner());
    StepSeconds(0.5);
    EXPECT_FALSE(other.IsPlaying());
}

TEST_F(WaypointMoverTest, RollingTurnsTheBallByTheDistanceOverItsRadius) {
    WaypointMover& mover = Path(LoopMode::Once);
    mover.rotationMode = WaypointMover::RotationMode::RollByDistance;
    // Angle is distance over radius: 4 / (4 / pi) = pi.
    mover.rollRadius = 4 / glm::pi<float>();  // the whole 4 m path is half a turn
    StepSeconds(1.1);
    float angle = glm::degrees(glm::angle(mover.movingRoot->Rotation()));
    EXPECT_NEAR(angle, 180, 0.5);
}

}  // namespace
}  // namespace clackrun::testing
