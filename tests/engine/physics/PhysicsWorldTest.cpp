/*
 * Checks ray, sphere and capsule casts, overlap and closest-point queries, and trigger contacts
 * against results worked out by hand from simple shapes. The tests build their own PhysicsWorld,
 * so body indices start afresh and nothing carries over between them. The query tests add bodies
 * and ask at once, without stepping. The trigger tests change poses, layers or ignored pairs and
 * then call StepTriggers, which compares the pairs touching now with those of the previous call,
 * so the number and order of those calls are part of what is expected.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace clackrun {
namespace {

// Takes half extents, so the default of 0.5 gives a unit cube whose faces lie 0.5 from the centre.
// The body is static and solid unless the last two flags say otherwise.
BodyId AddBox(PhysicsWorld& world, glm::vec3 center, glm::vec3 half = glm::vec3(0.5f), int layer = 0,
              bool trigger = false, bool moving = false) {
    BodyDesc d;
    d.shape = ShapeDesc::Box(half);
    d.position = center;
    d.layer = layer;
    d.trigger = trigger;
    d.moving = moving;
    return world.AddBody(d);
}

// Unlike AddBox, this makes a moving body by default and takes the moving flag before the layer.
// An int passed as the fourth argument would turn silently into that flag, so a layer needs both
// written out, as in 0.3f, true, 3.
BodyId AddSphere(PhysicsWorld& world, glm::vec3 center, float radius, bool moving = true, int layer = 0) {
    BodyDesc d;
    d.shape = ShapeDesc::Sphere(radius);
    d.position = center;
    d.moving = moving;
    d.layer = layer;
    return world.AddBody(d);
}

TEST(PhysicsQueries, CastsSkipWhatTheyStartInside) {
    PhysicsWorld world;
    BodyId inner = AddBox(world, {0, 0, 0});
    BodyId outer = AddBox(world, {5, 0, 0});
    RaycastHit hit;

    // The ray starts at the centre of inner, which is therefore passed over. The near face of
    // outer is at 5 - 0.5 = 4.5.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.body, outer);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);

    // A sphere cast reports how far the centre travels, so the radius comes off: 4.5 - 0.25 =
    // 4.25.
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.body, outer);
    EXPECT_NEAR(hit.distance, 4.25f, 5e-3f);

    // The first two points are the ends of the capsule's inner segment. The hit point lies on the
    // face of outer at x = 4.5, not at the capsule's centre.
    ASSERT_TRUE(world.CapsuleCast({0, -0.5f, 0}, {0, 0.5f, 0}, 0.25f, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.body, outer);
    EXPECT_NEAR(hit.point.x, 4.5f, 5e-3f);

    // From outside, the same box is hit on its near face.
    ASSERT_TRUE(world.Raycast({-5, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.body, inner);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);

    // Hits come back nearest first. The nearest face is 4.5 from the start, so a reach of 4 finds
    // nothing.
    auto all = world.RaycastAll({-5, 0, 0}, {1, 0, 0}, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].body, inner);
    EXPECT_EQ(all[1].body, outer);
    EXPECT_TRUE(world.RaycastAll({-5, 0, 0}, {1, 0, 0}, 4).empty());
}

TEST(PhysicsQueries, SphereCastOntoFloorGivesSurfacePointAndNormal) {
    PhysicsWorld world;
    // Centre -0.5 plus half height 0.5 puts the floor's top at y = 0.
    AddBox(world, {0, -0.5f, 0}, {10, 0.5f, 10});
    RaycastHit hit;
    ASSERT_TRUE(world.SphereCast({1, 5, 2}, 0.5f, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 5e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0, 5e-3f);
    EXPECT_NEAR(hit.point.x, 1, 5e-3f);
    // The sphere needs 5 - 0.5 = 4.5 to touch the floor, so 4.4 stops just short.
    EXPECT_FALSE(world.SphereCast({1, 5, 2}, 0.5f, {0, -1, 0}, 4.4f, hit));
    EXPECT_FALSE(world.SphereCast({1, 5, 2}, 0.5f, {0, 1, 0}, 10, hit));
}

TEST(PhysicsQueries, FilterByLayerTriggerAndExcludedBody) {
    PhysicsWorld world;
    // Along x the trigger covers 0.75 to 1.25, the ignored box 1.75 to 2.25 and the solid one 2.5
    // to 3.5, so each filter that removes a nearer box exposes the next.
    BodyId solid = AddBox(world, {3, 0, 0}, glm::vec3(0.5f), 2);
    BodyId trigger = AddBox(world, {1, 0, 0}, glm::vec3(0.25f), 0, true);
    BodyId ignoredByCaster = AddBox(world, {2, 0, 0}, glm::vec3(0.25f), 0);
    // The ray below starts at this sphere's centre, so the caster is not hit even where the filter
    // doesn't exclude it.
    BodyId caster = AddSphere(world, {-2, 0, 0}, 0.1f);
    world.IgnorePair(caster, ignoredByCaster);

    struct Case {
        std::string name;
        QueryFilter filter;
        BodyId expected;  // first ray hit along +x, or none
    };
    // The filter fields are layer mask, trigger handling and excluded body, where an empty id
    // excludes nobody. An empty expected id means that no hit is wanted. The mask has one bit per
    // layer, so 1u << 2 admits only the solid box.
    std::vector<Case> cases = {
        {"triggers ignored by default", {kAllLayers, TriggerQuery::Ignore, {}}, ignoredByCaster},
        {"triggers on request", {kAllLayers, TriggerQuery::Collide, {}}, trigger},
        {"excluded body and what it ignores", {kAllLayers, TriggerQuery::Ignore, caster}, solid},
        {"layer mask", {1u << 2, TriggerQuery::Collide, {}}, solid},
        {"nothing on the mask", {1u << 5, TriggerQuery::Collide, {}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool found = world.Raycast({-2, 0, 0}, {1, 0, 0}, 100, hit, c.filter);
        EXPECT_EQ(found, c.expected.IsValid());
        if (found) {
            EXPECT_EQ(hit.body, c.expected);
        }
        // The box spans x from -0.5 to 3.5, which takes in all three boxes but not the caster.
        // Only the presence of the expected body is checked, since farther bodies may pass the
        // same filter. An invalid expected id must not turn up in the list.
        auto overlaps = world.OverlapBox({1.5f, 0, 0}, {2, 1, 1}, {1, 0, 0, 0}, c.filter);
        bool overlapSeen = std::find(overlaps.begin(), overlaps.end(), c.expected) != overlaps.end();
        EXPECT_EQ(overlapSeen, c.expected.IsValid());
    }
}

TEST(PhysicsQueries, OverlapsAndClosestPoints) {
    PhysicsWorld world;
    BodyId box = AddBox(world, {0, 0, 0});
    BodyId far = AddBox(world, {0, 0, 10});
    BodyDesc mesh;
    // A 10 by 10 square of two triangles. Index order 0, 2, 1 makes the edge cross product point
    // to +y, and the downward ray at the end expects that normal.
    mesh.shape = ShapeDesc::Mesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    mesh.position = {0, -3, 0};
    BodyId plane = world.AddBody(mesh);

    // The box's top is at 0.5. The sphere's lowest point is 0.9 - 0.5 = 0.4 here and 1.1 - 0.5 =
    // 0.6 in the next check, which clears it.
    EXPECT_EQ(world.OverlapSphere({0, 0.9f, 0}, 0.5f), std::vector<BodyId>{box});
    EXPECT_TRUE(world.OverlapSphere({0, 1.1f, 0}, 0.5f).empty());
    // The lower cap reaches -2.9 - 0.2 = -3.1, just through the plane at -3. Comparing vectors
    // also fixes the order, the body added first coming first.
    EXPECT_EQ(world.OverlapCapsule({0, -2.9f, 0}, {0, 2, 0}, 0.2f), (std::vector<BodyId>{box, plane}));
    EXPECT_EQ(world.OverlapBox({0, 0, 9}, {0.6f, 0.6f, 0.6f}, {1, 0, 0, 0}), std::vector<BodyId>{far});

    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 2e-3f; };
    EXPECT_TRUE(near(world.ClosestPoint(box, {2, 0, 0}), {0.5f, 0, 0}));
    EXPECT_TRUE(near(world.ClosestPoint(box, {0.1f, 0.2f, 0}), {0.1f, 0.2f, 0}));  // inside: itself
    EXPECT_TRUE(near(world.ClosestPoint(plane, {1, 4, 2}), {1, -3, 2}));
    // A point beyond the edge is clamped to it, from x = 9 to x = 5.
    EXPECT_TRUE(near(world.ClosestPoint(plane, {9, -3, 0}), {5, -3, 0}));

    RaycastHit hit;
    // At x = 3, z = 3 the ray misses the unit box and falls from 5 to -3, a distance of 8.
    ASSERT_TRUE(world.Raycast({3, 5, 3}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.body, plane);
    EXPECT_NEAR(hit.distance, 8, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
}

// Turns contacts into short text such as "enter 0-2", so that one comparison covers the kind, both
// body indices and their order.
struct ContactLog {
    std::vector<std::string> lines;
    void Record(const PhysicsWorld& world, const std::vector<TriggerContact>& contacts) {
        for (const auto& c : contacts) {
            const char* kind = c.kind == TriggerContact::Kind::Enter  ? "enter"
                               : c.kind == TriggerContact::Kind::Stay ? "stay"
                                                                      : "exit";
            lines.push_back(std::string(kind) + " " + std::to_string(c.a.index) + "-" + std::to_string(c.b.index));
        }
    }
    // Empties the log as it hands the lines over, so the next step is compared with its own
    // contacts alone.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

TEST(PhysicsTriggers, EnterStayExitByDiffingPairs) {
    PhysicsWorld world;
    BodyId zone = AddBox(world, {0, 0, 0}, glm::vec3(1), 0, true);  // index 0
    AddBox(world, {0.5f, 0, 0});                                    // static body inside: never paired
    BodyId ball = AddSphere(world, {5, 0, 0}, 0.3f);                // index 2
    ContactLog log;
    // Each call advances the trigger state by one step, so an extra call would turn an expected
    // enter into a stay.
    auto step = [&] {
        log.Record(world, world.StepTriggers());
        return log.Take();
    };
    using V = std::vector<std::string>;

    EXPECT_EQ(step(), V{});
    // The quaternion is written w first, so {1, 0, 0, 0} is no rotation.
    world.SetPose(ball, {0, 0, 0}, {1, 0, 0, 0});
    EXPECT_EQ(step(), V{"enter 0-2"});
    // Motionless inside: stays every step.
    EXPECT_EQ(step(), V{"stay 0-2"});
    EXPECT_EQ(step(), V{"stay 0-2"});
    // A teleport far away is an exit.
    world.SetPose(ball, {50, 0, 0}, {1, 0, 0, 0});
    EXPECT_EQ(step(), V{"exit 0-2"});
    // An exit is reported once, after which the pair is forgotten.
    EXPECT_EQ(step(), V{});

    // A moving trigger that sweeps over a resting moving body.
    world.SetMoving(zone, true);
    // The ball was left at x = 50, so this time the zone comes to it and the pair begins again
    // with an enter.
    world.SetPose(zone, {50, 0, 0}, {1, 0, 0, 0});
    EXPECT_EQ(step(), V{"enter 0-2"});
    world.SetPose(zone, {50.2f, 0, 0}, {1, 0, 0, 0});
    EXPECT_EQ(step(), V{"stay 0-2"});

    // Removing a body ends its contacts at once, reported to the caller.
    std::vector<TriggerContact> ended;
    // The exit goes into the list passed in, and the step that follows must not report it a second
    // time.
    world.RemoveBody(ball, &ended);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].kind, TriggerContact::Kind::Exit);
    EXPECT_EQ(step(), V{});
    EXPECT_FALSE(world.Contains(ball));
}

TEST(PhysicsTriggers, LayerMatrixAndIgnoredPairs) {
    PhysicsWorld world;
    BodyId zone = AddBox(world, {0, 0, 0}, glm::vec3(1), 0, true);
    BodyId onLayer3 = AddSphere(world, {0, 0, 0}, 0.3f, true, 3);
    BodyId ignored = AddSphere(world, {0.2f, 0, 0}, 0.3f, true, 0);
    BodyId plain = AddSphere(world, {-0.2f, 0, 0}, 0.3f, true, 0);
    world.IgnorePair(zone, ignored);
    world.SetLayerCollision(0, 3, false);
    // The layer switch works both ways: turning off 0 with 3 also turns off 3 with 0, while 3 with
    // itself is untouched.
    EXPECT_FALSE(world.LayersCollide(3, 0));
    EXPECT_TRUE(world.LayersCollide(3, 3));

    // Steps once and lists what is in contact with the zone, whichever side of the pair it is on.
    // Enter and stay count alike, so a body already inside still appears on the second call.
    auto touching = [&] {
        std::vector<BodyId> others;
        for (const auto& c : world.StepTriggers()) {
            if (c.kind != TriggerContact::Kind::Exit) others.push_back(c.a == zone ? c.b : c.a);
        }
        return others;
    };
    EXPECT_EQ(touching(), std::vector<BodyId>{plain});
    world.SetLayerCollision(0, 3, true);
    world.IgnorePair(zone, ignored, false);
    // Lifting both restrictions brings the pairs in on the next step, though no body has moved.
    // The list follows the order in which the bodies were added.
    EXPECT_EQ(touching(), (std::vector<BodyId>{onLayer3, ignored, plain}));
}

// A trigger pair is judged by the shapes themselves, rounded skins included:
// each shape is set a centimetre clear of a trigger's face, then a centimetre into it.
TEST(PhysicsTriggers, ShapesTouchAtTheirSurfaces) {
    const glm::quat upright{1, 0, 0, 0};
    // A quarter turn about z lays the capsule's long axis along x.
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    struct Case {
        const char* name;
        ShapeDesc shape;
        glm::quat rotation;
        float reach;  // from the shape's centre to its surface along -X, metres
    };
    const std::vector<glm::vec3> tetra{{-0.3f, -0.3f, -0.3f}, {0.3f, -0.3f, -0.3f}, {0, 0.3f, -0.3f}, {0, 0, 0.3f}};
    // The capsule's second number is its full height with the caps, so on its side it reaches 1.0
    // / 2 = 0.5, and upright only its radius of 0.2.
    const std::vector<Case> cases{
        {"sphere", ShapeDesc::Sphere(0.3f), upright, 0.3f},
        {"upright capsule", ShapeDesc::Capsule(0.2f, 1.0f), upright, 0.2f},
        {"capsule on its side", ShapeDesc::Capsule(0.2f, 1.0f), turned, 0.5f},
        {"box", ShapeDesc::Box(glm::vec3(0.25f, 0.4f, 0.1f)), upright, 0.25f},
        {"hull", ShapeDesc::ConvexHull(tetra), upright, 0.3f},
    };
    for (bool meshZone : {false, true}) {
        for (const Case& c : cases) {
            for (float gap : {0.01f, -0.01f}) {
                // A fresh world for each case means the pair count can only be 0 or 1.
                PhysicsWorld world;
                BodyDesc zone;
                if (meshZone) {
                    // The face x = 1 of the box, as two triangles.
                    zone.shape = ShapeDesc::Mesh({{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}, {0, 1, 2, 0, 2, 3});
                } else {
                    zone.shape = ShapeDesc::Box(glm::vec3(1));
                }
                zone.trigger = true;
                world.AddBody(zone);
                BodyDesc body;
                body.shape = c.shape;
                body.rotation = c.rotation;
                // The trigger's face is at x = 1. For the sphere a gap of 0.01 puts the centre at
                // 1.31 and its surface at 1.01, while -0.01 puts the surface at 0.99, inside.
                body.position = {1 + c.reach + gap, 0, 0};
                body.moving = true;
                world.AddBody(body);
                world.StepTriggers();
                EXPECT_EQ(world.TriggerPairCount(), gap < 0 ? 1u : 0u)
                    << c.name << (meshZone ? " by a mesh" : " by a box") << (gap < 0 ? " sunk in" : " clear");
            }
        }
    }
}

}  // namespace
}  // namespace clackrun
