/*
 * Moves a capsule through small worlds of boxes and checks where it ends up, what it reports
 * touching and whether it counts as grounded. Each test builds its own PhysicsWorld and places a
 * CharacterMotor in it; most then let Runner turn a horizontal velocity into per-frame moves with
 * gravity added. The obstacles are placed from the values in Settings, often just either side of a
 * limit, so changing a setting there means working the test numbers out again.
 */
#include "engine/physics/CharacterMotor.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace clackrun {
namespace {

// Takes half extents, so a half of 0.5 makes a box 1 m across.
void AddBox(PhysicsWorld& world, glm::vec3 center, glm::vec3 half, glm::quat rotation = {1, 0, 0, 0},
            bool trigger = false) {
    BodyDesc d;
    d.shape = ShapeDesc::Box(half);
    d.position = center;
    d.rotation = rotation;
    d.trigger = trigger;
    world.AddBody(d);
}

// A floor whose top is at y = 0.
void AddFloor(PhysicsWorld& world) {
    AddBox(world, {0, -0.5f, 0}, {100, 0.5f, 100});
}

CharacterSettings Settings() {
    CharacterSettings s;
    s.radius = 0.4f;
    s.height = 1.8f;
    s.stepOffset = 0.3f;
    s.slopeLimit = 45;
    s.skinWidth = 0.015f;
    return s;
}

// Runs the capsule along a horizontal velocity with the game's gravity on top:
// pressed to the ground while grounded, falling otherwise.
struct Runner {
    CharacterMotor& motor;
    float dt = 1.0f / 60;
    float vy = 0;
    uint8_t allFlags = 0;
    int groundedFrames = 0;

    void Run(glm::vec3 velocity, float seconds) {
        int frames = int(std::round(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            // Reads the grounded state left by the previous move. On the ground a steady 2 m/s
            // downwards keeps the capsule in contact; in the air the speed grows by 30 * dt, 0.5
            // m/s a frame at 60 Hz.
            vy = motor.IsGrounded() ? -2.0f : vy - 30 * dt;
            uint8_t f = motor.Move((velocity + glm::vec3(0, vy, 0)) * dt, dt);
            // Gathered over the whole run, so a side hit in a single frame still shows at the end.
            allFlags |= f;
            if (motor.IsGrounded()) ++groundedFrames;
        }
    }
};

glm::vec3 StandingAt(float x, float z = 0) {
    // The motor is placed by its centre: 0.9 + 0.015 = 0.915 m up leaves the feet one skin width
    // above a floor at y = 0.
    return {x, Settings().height * 0.5f + Settings().skinWidth, z};
}

TEST(CharacterMotor, RunsOverAdjacentBoxesWithoutCatchingOnSeams) {
    PhysicsWorld world;
    // One-metre keys side by side, the way a keycap floor is laid.
    for (int x = -2; x < 60; ++x) {
        for (int z = -2; z <= 6; ++z) AddBox(world, {x + 0.5f, -0.5f, z + 0.5f}, glm::vec3(0.5f));
    }
    CharacterMotor motor(world, Settings(), StandingAt(0.5f, 0.5f));
    Runner run{motor};
    run.Run({0, 0, 0}, 0.1f);  // settle
    // The flags and the count from settling are dropped, so that the checks cover just the run
    // itself.
    run.allFlags = 0;
    run.groundedFrames = 0;
    // Diagonal too, so the capsule crosses seams in both directions and at their corners.
    run.Run({12, 0, 0.9f}, 4);
    EXPECT_EQ(run.allFlags & kCollidedSides, 0);
    // 4 s at 60 Hz is 240 frames, so a single frame off the ground fails this.
    EXPECT_EQ(run.groundedFrames, 240);
    // 12 m/s for 4 s is 48 m, and 0.9 m/s gives 3.6 m along z. Falling short would mean a seam had
    // held the capsule back.
    EXPECT_NEAR(motor.Center().x, 0.5f + 48, 0.05f);
    EXPECT_NEAR(motor.Center().z, 0.5f + 3.6f, 0.05f);
    EXPECT_NEAR(motor.Feet().y, Settings().skinWidth, 0.005f);
    EXPECT_NEAR(motor.Velocity().x, 12, 0.05f);
}

TEST(CharacterMotor, StepOffsetAtItsLimit) {
    struct Case {
        float height;
        bool climbs;
    };
    // The first two heights sit 5 mm either side of the 0.3 m step offset.
    for (Case c : {Case{0.295f, true}, Case{0.305f, false}, Case{0.05f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE("step " + std::to_string(c.height));
        PhysicsWorld world;
        AddFloor(world);
        // The face of the step is at x = 6 - 4 = 2 and its top at c.height.
        AddBox(world, {6, c.height * 0.5f, 0}, {4, c.height * 0.5f, 3});
        CharacterMotor motor(world, Settings(), StandingAt(0));
        Runner run{motor};
        run.Run({4, 0, 0}, 1.5f);
        if (c.climbs) {
            EXPECT_GT(motor.Center().x, 3);
            EXPECT_NEAR(motor.Feet().y, c.height + Settings().skinWidth, 0.01f);
        } else {
            // A blocked capsule stops with its centre one radius short of the face, near x = 1.6.
            EXPECT_LT(motor.Center().x, 2 - Settings().radius + 0.01f);
            EXPECT_NEAR(motor.Feet().y, Settings().skinWidth, 0.01f);
            EXPECT_TRUE(run.allFlags & kCollidedSides);
        }
        EXPECT_TRUE(motor.IsGrounded());
    }
}

TEST(CharacterMotor, SlopeLimitAtItsLimit) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{44, true}, Case{46, false}, Case{20, true}, Case{70, false}}) {
        SCOPED_TRACE("slope " + std::to_string(c.degrees));
        PhysicsWorld world;
        AddFloor(world);
        // A long slab tilted about z, its lower edge buried under the floor at x = 2.
        float a = glm::radians(c.degrees);
        glm::quat tilt = glm::angleAxis(a, glm::vec3(0, 0, 1));
        glm::vec3 half{10, 0.5f, 3};
        // This offset puts the lower edge of the slab's top face at x = 2, y = 0 whatever the
        // angle. The ramp therefore starts level with the floor, and the step offset plays no part
        // in climbing it.
        glm::vec3 center = glm::vec3(2, 0, 0) + tilt * glm::vec3(half.x, -half.y, 0);
        AddBox(world, center, half, tilt);
        CharacterMotor motor(world, Settings(), StandingAt(0));
        Runner run{motor};
        run.Run({3, 0, 0}, 2);
        if (c.climbs) {
            EXPECT_GT(motor.Feet().y, 1.0f);
        } else {
            // The steep cases may ride up a little at the foot of the ramp, but must not gain
            // height over the 2 s of pushing.
            EXPECT_LT(motor.Feet().y, 0.35f);
            EXPECT_LT(motor.Center().x, 2.5f);
        }
    }
}

TEST(CharacterMotor, DoesNotTunnelThroughAThinWallAtSpeed) {
    PhysicsWorld world;
    AddFloor(world);
    AddBox(world, {5, 1, 0}, {0.1f, 1, 3});  // 0.2 m thick
    CharacterMotor motor(world, Settings(), StandingAt(0));
    Runner run{motor};
    // At 20 Hz and 30 m/s each move covers 1.5 m, over seven times the wall's thickness, so
    // testing just the end position of a move could miss the wall.
    run.dt = 1.0f / 20;
    run.Run({30, 0, 0}, 1);
    // The near face is at 5 - 0.1 = 4.9, so the centre has to stop just short of 4.5.
    EXPECT_LT(motor.Center().x, 4.9f - Settings().radius + 1e-3f);
    EXPECT_GT(motor.Center().x, 4.9f - Settings().radius - 0.05f);
    EXPECT_TRUE(run.allFlags & kCollidedSides);
    // Pushing into it achieves nothing, and the velocity says so.
    motor.Move(glm::vec3(30, -2, 0) / 20.0f, 1.0f / 20);
    EXPECT_NEAR(motor.Velocity().x, 0, 0.05f);
}

TEST(CharacterMotor, GroundedFollowsTheLastMove) {
    PhysicsWorld world;
    AddFloor(world);
    AddBox(world, {0, 3, 0}, {5, 0.5f, 5});  // a ceiling 2.5 m up
    CharacterMotor motor(world, Settings(), StandingAt(0));
    EXPECT_EQ(motor.Move({0, -1e-5f, 0}), kCollidedBelow);  // tiny moves count
    EXPECT_TRUE(motor.IsGrounded());
    EXPECT_EQ(motor.Move({0, 0, 0}), kCollisionNone);  // a zero move clears it
    EXPECT_FALSE(motor.IsGrounded());
    motor.Move({0, -0.1f, 0});
    EXPECT_TRUE(motor.IsGrounded());
    EXPECT_EQ(motor.Move({0, 2, 0}), kCollidedAbove);
    // The top of the capsule stops one skin width below the ceiling.
    EXPECT_NEAR(motor.Center().y + Settings().height * 0.5f, 2.5f - Settings().skinWidth, 0.005f);
    motor.Move({0, -3, 0});
    EXPECT_TRUE(motor.IsGrounded());
    motor.SetEnabled(false);
    EXPECT_FALSE(motor.IsGrounded());
    // While disabled, a move does nothing and reports no contact, and the motor has no body in the
    // world.
    EXPECT_EQ(motor.Move({0, -1, 0}), kCollisionNone);
    EXPECT_FALSE(motor.Body().IsValid());
}

TEST(CharacterMotor, PushedOutOfWhatMovedIntoIt) {
    PhysicsWorld world;
    AddFloor(world);
    CharacterMotor motor(world, Settings(), StandingAt(0));
    motor.SetCenter({0, 0.8f, 0});  // feet 0.1 m into the floor
    // The overlap is resolved inside Move, even though this one asks to go further down.
    motor.Move({0, -0.01f, 0});
    EXPECT_TRUE(motor.IsGrounded());
    EXPECT_NEAR(motor.Feet().y, 0.0f, 0.02f);
    EXPECT_GE(motor.Feet().y, -1e-3f);
}

TEST(CharacterMotor, ItsBodyMeetsTriggersEvenStandingStill) {
    PhysicsWorld world;
    AddFloor(world);
    AddBox(world, {0, 0.5f, 0}, {1, 0.5f, 1}, {1, 0, 0, 0}, true);
    CharacterMotor motor(world, Settings(), StandingAt(0));
    std::vector<TriggerContact::Kind> kinds;
    // The motor is not moved between steps, so these contacts come from overlap alone: one Enter,
    // then a Stay for each further step.
    for (int i = 0; i < 3; ++i) {
        for (const auto& c : world.StepTriggers()) kinds.push_back(c.kind);
    }
    using K = TriggerContact::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Enter, K::Stay, K::Stay}));
    std::vector<TriggerContact> ended;
    // The contact's Exit is handed back through the second argument at once, without another
    // StepTriggers.
    motor.SetEnabled(false, &ended);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].kind, K::Exit);
    EXPECT_EQ(world.TriggerPairCount(), 0u);
    // Queries still find it by shape while it is off.
    auto found = world.OverlapCapsule(motor.Center() - glm::vec3(0, 0.5f, 0), motor.Center() + glm::vec3(0, 0.5f, 0),
                                      Settings().radius, {kAllLayers, TriggerQuery::Collide, {}});
    // The queried capsule has the motor's own shape, as 0.9 - 0.4 = 0.5 is the distance from its
    // centre to each end sphere. It overlaps the trigger box but ends 0.015 m above the floor, so
    // one body is found.
    EXPECT_EQ(found.size(), 1u);
}

}  // namespace
}  // namespace clackrun
