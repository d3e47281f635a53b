/*
 * Steps a NavAgent by hand over a baked test mesh and checks how it follows a path, crosses an
 * off-mesh link, brakes and turns. The mesh is baked once and shared by the suite, while each test
 * starts with its own agent warped to (-5, 0, -5). SetDestination only asks for a path and the
 * next Update finds it, so a test must step at least once before it reads the path's status.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/navigation/NavTestWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <functional>

namespace clackrun {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The arrival test the game's motors make.
bool Arrived(const NavAgent& a) {
    // A pending path rules out arrival first, so the result of an earlier path cannot pass for the
    // new one. Speed is compared squared: 0.05 stands for about 0.22 units a second, and it
    // matters only while the agent still has a path.
    return !a.PathPending() && a.IsOnNavMesh() && a.PathStatus() == NavPathStatus::Complete &&
           a.RemainingDistance() <= a.stoppingDistance + 0.05f &&
           (!a.HasPath() || glm::dot(a.Velocity(), a.Velocity()) <= 0.05f);
}

class NavAgentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mesh = navtest::BakeWorld(); }
    static void TearDownTestSuite() { mesh.reset(); }
    void SetUp() override {
        ASSERT_TRUE(mesh);
        agent.SetMesh(mesh);
        agent.speed = 3.5f;
        agent.acceleration = 20;
        ASSERT_TRUE(agent.Warp({-5, 0, -5}));
    }
    // Steps until arrived or seconds run out; true when arrived.
    bool Run(float seconds, const std::function<void()>& eachStep = {}) {
        // The limit is simulated time, so 20 seconds is about 1200 steps however fast they run.
        // The callback comes before the arrival test and so sees the last step too.
        for (float t = 0; t < seconds; t += kDt) {
            agent.Update(kDt);
            if (eachStep) eachStep();
            if (Arrived(agent)) return true;
        }
        return false;
    }

    static inline std::shared_ptr<NavMesh> mesh;
    NavAgent agent;
};

TEST_F(NavAgentTest, CrossesTheLinkByItselfAndArrivesAtRest) {
    ASSERT_TRUE(agent.SetDestination({17, 2, 1}));
    bool sawLink = false;
    float fastest = 0;
    // The link and the top speed are watched on each step, because by the time of arrival the
    // agent is off the link and at rest.
    ASSERT_TRUE(Run(20, [&] {
        sawLink |= agent.IsOnOffMeshLink();
        fastest = std::max(fastest, glm::length(agent.Velocity()));
    }));
    EXPECT_TRUE(sawLink);
    EXPECT_LE(fastest, agent.speed + 1e-3f);
    EXPECT_NEAR(glm::distance(agent.Position(), glm::vec3(17, 2, 1)), 0, 0.05f);
    // Exactly zero, although Arrived would let a small speed through.
    EXPECT_EQ(glm::length(agent.Velocity()), 0);
    EXPECT_FALSE(agent.IsOnOffMeshLink());
}

TEST_F(NavAgentTest, LeavesTheLinkToItsOwnerWhenAsked) {
    agent.autoTraverseOffMeshLink = false;
    ASSERT_TRUE(agent.SetDestination({17, 2, 1}));
    for (float t = 0; t < 10 && !agent.IsOnOffMeshLink(); t += kDt) agent.Update(kDt);
    ASSERT_TRUE(agent.IsOnOffMeshLink());
    NavOffMeshLinkData link = agent.CurrentOffMeshLinkData();
    EXPECT_TRUE(link.valid);
    EXPECT_EQ(link.userId, navtest::kLinkId);
    EXPECT_LT(glm::distance(link.startPos, navtest::kLinkStart), 0.5f);
    EXPECT_LT(glm::distance(link.endPos, navtest::kLinkEnd), 0.5f);

    // It waits at the start for as long as the owner takes.
    glm::vec3 held = agent.Position();
    for (int i = 0; i < 30; ++i) agent.Update(kDt);
    EXPECT_EQ(agent.Position(), held);
    EXPECT_EQ(glm::length(agent.Velocity()), 0);
    EXPECT_TRUE(agent.IsOnOffMeshLink());
    EXPECT_FALSE(Arrived(agent));

    // The call itself puts the agent at the link's far end. The path is kept, so it walks on
    // without a new SetDestination.
    agent.CompleteOffMeshLink();
    EXPECT_FALSE(agent.IsOnOffMeshLink());
    EXPECT_EQ(agent.Position(), link.endPos);
    ASSERT_TRUE(Run(10));
    EXPECT_NEAR(glm::distance(agent.Position(), glm::vec3(17, 2, 1)), 0, 0.05f);
}

TEST_F(NavAgentTest, AnUnreachableEndIsPartialAndTheAgentStopsAtTheNearestPoint) {
    // The request is accepted because the point lies on the mesh; that no path leads there is
    // known only once Update has searched.
    ASSERT_TRUE(agent.SetDestination({0, 0, 16}));
    EXPECT_TRUE(agent.PathPending());
    agent.Update(kDt);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    for (int i = 0; i < 60 * 10; ++i) agent.Update(kDt);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    EXPECT_FALSE(Arrived(agent));  // the motors read partial as failed
    // The floor ends at z = 10 and the mesh keeps the agent's radius of 0.4 away from its edge,
    // which leaves 9.6.
    EXPECT_NEAR(agent.Position().z, 9.6f, 0.3f);
    EXPECT_EQ(glm::length(agent.Velocity()), 0);
}

TEST_F(NavAgentTest, ANewDestinationNeverShowsTheOldArrival) {
    ASSERT_TRUE(agent.SetDestination({-5, 0, -3}));
    ASSERT_TRUE(Run(5));

    // Re-targeted, even to a point a step away: pending until the next update,
    // then on its way.
    ASSERT_TRUE(agent.SetDestination({-5, 0, -2.5f}));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(Arrived(agent));
    agent.Update(kDt);
    EXPECT_FALSE(Arrived(agent));
    // The new point is about 0.5 away and one step from rest covers less than 0.01, so a smaller
    // value would be left over from the old path.
    EXPECT_GT(agent.RemainingDistance(), 0.3f);
    ASSERT_TRUE(Run(5));

    // Re-targeted to the very spot it stands on: arrived once the path is found.
    ASSERT_TRUE(agent.SetDestination(agent.Position()));
    EXPECT_FALSE(Arrived(agent));
    agent.Update(kDt);
    EXPECT_TRUE(Arrived(agent));

    // A destination that lands nowhere drops the path.
    EXPECT_FALSE(agent.SetDestination({50, 0, 50}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(Arrived(agent));
}

TEST_F(NavAgentTest, BrakesShortByTheStoppingDistanceAndTurnsNoFasterThanAllowed) {
    agent.stoppingDistance = 1.5f;
    agent.angularSpeed = 90;
    agent.SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));  // facing away
    ASSERT_TRUE(agent.SetDestination({-5, 0, 5}));
    // Matches the half turn set above, so the first step is not measured as a jump. Yaw is 0
    // toward +Z.
    float lastYaw = glm::pi<float>();
    float fastestTurn = 0;
    ASSERT_TRUE(Run(10, [&] {
        glm::vec3 f = agent.Rotation() * glm::vec3(0, 0, 1);
        float yaw = std::atan2(f.x, f.z);
        // The remainder wraps the difference into half a turn either way. Going from 3.13 to -3.13
        // is then a turn of about 0.02 and not of 6.26.
        fastestTurn = std::max(fastestTurn, std::abs(std::remainder(yaw - lastYaw, glm::two_pi<float>())));
        lastYaw = yaw;
    }));
    // The goal at z = 5 less the stopping distance of 1.5.
    EXPECT_NEAR(agent.Position().z, 3.5f, 0.05f);
    // At 90 degrees a second, a step of 1/60 second allows 1.5 degrees.
    EXPECT_LE(fastestTurn, glm::radians(90.0f) * kDt + 1e-4f);
    glm::vec3 f = agent.Rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.z, 1, 1e-3);  // turned to face the way it went
}

TEST_F(NavAgentTest, AStoppedAgentBrakesToRestKeepsItsPathAndLeavesRotationAlone) {
    ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
    for (int i = 0; i < 30; ++i) agent.Update(kDt);
    ASSERT_GT(glm::length(agent.Velocity()), 1);
    agent.SetStopped(true);
    // Set while the agent is still moving, so the check below also covers the steps in which it
    // brakes.
    agent.SetRotation(glm::angleAxis(glm::radians(33.0f), glm::vec3(0, 1, 0)));
    glm::quat turned = agent.Rotation();
    for (int i = 0; i < 30; ++i) agent.Update(kDt);
    EXPECT_EQ(glm::length(agent.Velocity()), 0);
    EXPECT_EQ(agent.Rotation(), turned);
    EXPECT_TRUE(agent.HasPath());
    // The path outlived the stop, so the agent goes on to the same goal without being given it
    // again.
    agent.SetStopped(false);
    ASSERT_TRUE(Run(10));
    EXPECT_NEAR(agent.Position().x, 5, 0.05f);
}

TEST_F(NavAgentTest, OffTheMeshItRefusesToMove) {
    // A failed warp does not leave the agent at its old place on the mesh: it is off the mesh
    // afterwards and refuses destinations until a warp succeeds.
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    EXPECT_TRUE(agent.Warp({5, 1.5f, 5}));  // within reach above the floor
    EXPECT_NEAR(agent.Position().y, 0, 1e-3);
}

}  // namespace
}  // namespace clackrun
