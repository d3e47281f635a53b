/*
 * These tests run three scene authoring tools on small scenes and compare the results with values
 * worked out by hand. The snapper casts a grid of rays, groups the hits by surface and moves its
 * object onto the result. The collider tool fits a box to child renderers and draws shapes, and
 * the balance tool derives movement values from two configs and can apply a level to a running
 * game. Failed actions matter as much as successful ones: they must log their reason and leave the
 * scene as it was.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Drawable.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedLevelCalculator.h"
#include "gameplay/speed/SpeedSystem.h"
#include "player/PlayerMovementConfig.h"
#include "publisher/PublisherFixture.h"
#include "support/tools/ColliderGizmoTool.h"
#include "support/tools/PlayerLevelBalanceTool.h"
#include "support/tools/SurfaceSnapper.h"

namespace clackrun::testing {
namespace {

// A renderer whose box is given: stands in for a mesh in the fitting tests.
class FixedBoundsDrawable final : public Drawable {
public:
    static void Describe(Type<FixedBoundsDrawable>& type) { type.Base<Drawable>(); }
    // The box is returned as given, whatever the object's transform, so tests write it in world
    // coordinates.
    Bounds WorldBounds() const override { return bounds; }
    Bounds bounds;
};

class SceneToolsTest : public PublisherTest {
protected:
    void SetUp() override {
        PublisherTest::SetUp();
        TypeRegistry::Global().Add<FixedBoundsDrawable>("FixedBoundsDrawable");
        PhysicsSystem::Install(*runtime);
        runtime->CreateScene("Level");
    }
    SceneObject& Box(const char* name, glm::vec3 position, glm::vec3 size, glm::vec3 euler = {}) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        o.AddComponent<BoxCollider>().size = size;
        // The size is written after the collider was added, so Refresh brings it up to date before
        // a ray is cast.
        o.GetComponent<BoxCollider>()->Refresh();
        return o;
    }
    SurfaceSnapper& Snapper(glm::vec3 position) {
        SceneObject& o = SceneObject::Create("Prop");
        o.GetTransform().SetPosition(position);
        return o.AddComponent<SurfaceSnapper>();
    }
    static void ExpectNear(glm::vec3 expected, glm::vec3 actual, float tolerance = 1e-3f) {
        EXPECT_NEAR(expected.x, actual.x, tolerance);
        EXPECT_NEAR(expected.y, actual.y, tolerance);
        EXPECT_NEAR(expected.z, actual.z, tolerance);
    }
};

TEST_F(SceneToolsTest, DefaultSnapCastsNineSamplesCentreFirstAndLandsOnTheFloor) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SurfaceSnapper& s = Snapper({0.3f, 2, 0.2f});
    auto samples = s.SamplePoints();
    ASSERT_EQ(9u, samples.size());  // the grid's own centre is the centre sample, not cast twice
    ExpectNear({0.3f, 2, 0.2f}, samples[0]);
    // The grid is 1 x 1 around the object, so its first corner is half a unit back on both axes:
    // 0.3 - 0.5 = -0.2 and 0.2 - 0.5 = -0.3.
    ExpectNear({-0.2f, 2, -0.3f}, samples[1]);  // rows go along forward, columns along right

    ASSERT_TRUE(s.Snap(true));
    EXPECT_EQ(9u, s.lastHits.size());
    // The floor is centred at -0.5 and 1 high, so its top is at 0. The object lands 0.015 above
    // it, the default surface offset, and keeps its x and z.
    ExpectNear({0.3f, 0.015f, 0.2f}, s.GetTransform().Position());
    ExpectNear({0, 1, 0}, s.GetTransform().Up());
}

TEST_F(SceneToolsTest, TheFilterAveragesOnlyTheDominantSurfaceUnlessTooFewAgree) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    // A steep block under the right-hand column of samples only.
    Box("Ramp", {0.6f, 0, 0}, {0.4f, 0.4f, 3}, {0, 0, 40});
    SurfaceSnapper& s = Snapper({0, 2, 0});
    SurfaceResult result;
    ASSERT_TRUE(s.TryResolveSurface(result));
    // The columns stand at x = -0.5, 0 and 0.5. Two of them, six rays, reach the flat floor and
    // three meet the block, so the floor is the dominant surface and the block's hits are dropped.
    EXPECT_EQ(6, result.HitCount);
    ExpectNear({0, 1, 0}, result.Normal);
    EXPECT_NEAR(0, result.Point.y, 1e-3f);

    s.minimumHitCount = 7;  // only six agree: every hit is averaged
    ASSERT_TRUE(s.TryResolveSurface(result));
    EXPECT_EQ(9, result.HitCount);
    // The three hits on the block tilt by 40 degrees and pull the average away from straight up.
    EXPECT_LT(result.Normal.y, 0.99f);

    s.snapUsingFilteredAverage = false;
    // The minimum is met again, so using all nine hits can only come from the filter being off.
    s.minimumHitCount = 1;
    ASSERT_TRUE(s.TryResolveSurface(result));
    EXPECT_EQ(9, result.HitCount);
}

TEST_F(SceneToolsTest, AMissedSampleFailsTheSnapWhenAllMustHitAndLeavesTheObject) {
    // The ledge spans x = -0.7 to 0.3, so the columns at -0.5 and 0 hit and give the six hits
    // expected at the end.
    Box("Ledge", {-0.2f, -0.5f, 0}, {1, 1, 3});  // the samples at x = +0.5 miss
    SurfaceSnapper& s = Snapper({0, 2, 0});
    s.requireAllSamplesHit = true;
    LogCapture log;
    EXPECT_FALSE(s.Snap(true));
    EXPECT_TRUE(log.Contains("Surface snap missed.", LogLevel::Warning));
    ExpectNear({0, 2, 0}, s.GetTransform().Position());
    // A failed snap must not leave a result behind that could be taken for a good one.
    EXPECT_FALSE(s.hasLastResult);

    s.requireAllSamplesHit = false;
    EXPECT_TRUE(s.Snap(false));
    EXPECT_EQ(6u, s.lastHits.size());
}

TEST_F(SceneToolsTest, HitModesPickAmongStackedSurfaces) {
    // Cast upwards from below two plates: the nearer is the lower one.
    Box("Lower", {0, 1, 0}, {4, 0.2f, 4});
    Box("Upper", {0, 3, 0}, {4, 0.2f, 4});
    struct Case {
        SurfaceSnapHitModeQZL mode;
        // An upward ray meets the undersides: 1 - 0.1 = 0.9 for the lower plate and 3 - 0.1 = 2.9
        // for the upper.
        float y;
    } cases[] = {{SurfaceSnapHitModeQZL::ClosestValidHit, 0.9f}, {SurfaceSnapHitModeQZL::HighestPoint, 2.9f}};
    for (const Case& c : cases) {
        SurfaceSnapper& s = Snapper({0, 0, 0});
        // The prop's own collider is the first thing the ray meets; it does not count.
        s.Owner().AddComponent<SphereCollider>().radius = 0.3f;
        s.castDirection = SurfaceSnapCastDirectionQZL::CustomWorldDirection;
        s.customWorldDirection = {0, 1, 0};
        // The start is moved back against the cast direction, to y = -1. At y = +1 it would lie
        // inside the lower plate, which spans 0.9 to 1.1.
        s.rayStartHeight = 1;
        s.hitMode = c.mode;
        s.UseCenterSamplePreset();
        SurfaceResult result;
        ASSERT_TRUE(s.TryResolveSurface(result));
        EXPECT_NEAR(c.y, result.Point.y, 1e-3f) << static_cast<int>(c.mode);
        SceneObject::Destroy(s.Owner());
        // The prop must be gone before the next case, or its collider would still stand in the
        // path of the next prop's ray.
        runtime->FlushDestroys();
    }
}

TEST_F(SceneToolsTest, ARotatingSnapStandsOnASlopeKeepsForwardAndWorldScale) {
    Box("Slope", {0, 0, 0}, {10, 1, 10}, {-20, 0, 0});  // rises towards +z
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SurfaceSnapper& s = Snapper({0, 4, 0});
    s.GetTransform().SetParent(&parent.GetTransform());
    // Set after parenting, so the local scale is 0.5 whatever the parenting did to it. Under a
    // parent of scale 2 this gives a world scale of 1, which the snap has to keep.
    s.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    s.UseCenterSamplePreset();
    ASSERT_TRUE(s.Snap(true));
    glm::vec3 normal = s.lastResultNormal;
    // The slab is turned by 20 degrees, so its normal has a y of cos 20, about 0.94.
    EXPECT_NEAR(std::cos(glm::radians(20.0f)), normal.y, 1e-3f);
    ExpectNear(normal, s.GetTransform().Up());
    EXPECT_NEAR(0, s.GetTransform().Forward().x, 1e-4f);  // forward stays in the slope's own direction
    ExpectNear({1, 1, 1}, s.GetTransform().LossyScale());

    // The first snap left the prop tilted, so it is set upright again. Otherwise the check that it
    // was not rotated would start from the wrong pose.
    s.GetTransform().SetRotation(Math::kIdentity);
    s.rotationMode = SurfaceSnapRotationModeQZL::DoNotRotate;
    ASSERT_TRUE(s.Snap(true));
    ExpectNear({0, 1, 0}, s.GetTransform().Up());
    // The offset is applied along the surface normal and not straight up, which makes a difference
    // on a slope.
    ExpectNear(s.lastResultPoint + s.lastResultNormal * s.surfaceOffset, s.GetTransform().Position());
}

TEST_F(SceneToolsTest, ValuesArePutBackInRangeAndPresetsSetTheGrid) {
    SurfaceSnapper& s = Snapper({0, 0, 0});
    // Each field gets a value outside its range. Negative sizes and heights become 0, the ray
    // keeps a length of at least 0.01, sample counts stay within 1 to 7, and the two weights stay
    // within 0 to 1.
    s.minimumHitCount = 0;
    s.sampleSize = {-1, 2};
    s.rayStartHeight = -3;
    s.rayDistance = 0;
    s.samplesX = 9;
    s.samplesZ = 0;
    s.normalSimilarity = 1.5f;
    s.preferredNormalWeight = -1;
    s.ValidateValues();
    EXPECT_EQ(1, s.minimumHitCount);
    EXPECT_EQ(glm::vec2(0, 2), s.sampleSize);
    EXPECT_EQ(0, s.rayStartHeight);
    EXPECT_FLOAT_EQ(0.01f, s.rayDistance);
    EXPECT_EQ(7, s.samplesX);
    EXPECT_EQ(1, s.samplesZ);
    EXPECT_EQ(1, s.normalSimilarity);
    EXPECT_EQ(0, s.preferredNormalWeight);

    s.UseAreaSamplePreset();
    // The size was (0, 2) after validation. The area preset raises the zero width to 1 and keeps
    // the depth of 2, so it does not reset a size that is already large enough.
    EXPECT_EQ(glm::vec2(1, 2), s.sampleSize);
    EXPECT_EQ(9u, s.SamplePoints().size());
    s.UseCenterSamplePreset();
    EXPECT_EQ(1u, s.SamplePoints().size());
    EXPECT_EQ(2.5f, SurfaceSnapper::SafeDivide(5, 2));
    // A divisor this close to zero is ignored and the dividend comes back unchanged. A plain
    // division would give about 500000.
    EXPECT_EQ(5.0f, SurfaceSnapper::SafeDivide(5, 0.00001f));
}

TEST_F(SceneToolsTest, SnapperGizmosShowRaysHitsAndTheResultOnlyWhenSelected) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SurfaceSnapper& s = Snapper({0, 2, 0});
    // A snap has to come first, because the hits, the result and its normal are drawn from what it
    // stored.
    ASSERT_TRUE(s.Snap(false));
    Gizmos g;
    s.DrawGizmos(g, false);
    EXPECT_TRUE(g.Shapes().empty());
    s.DrawGizmos(g, true);
    EXPECT_EQ(9u + 1, g.Count(Gizmos::Kind::Line));            // the rays and the normal
    EXPECT_EQ(9u + 9 + 1, g.Count(Gizmos::Kind::WireSphere));  // ray starts, hits, result
}

TEST_F(SceneToolsTest, FittingABoxTakesTheRenderersIntoTheObjectsSpace) {
    SceneObject& crate = SceneObject::Create("Crate");
    crate.GetTransform().SetPosition({10, 0, 0});
    crate.GetTransform().SetLocalScale({2, 2, 2});
    auto& box = crate.AddComponent<BoxCollider>();
    auto& tool = crate.AddComponent<ColliderGizmoTool>();
    // The collider has to be added before the tool for this pick-up to find it.
    EXPECT_EQ(&box, tool.TargetCollider());  // picked up from its own object

    SceneObject& part = SceneObject::Create("Part");
    part.GetTransform().SetParent(&crate.GetTransform());
    // In world space the box has its centre at (11, 1, 0) and a size of (4, 2, 2). Taking off the
    // crate's position gives (1, 1, 0), and dividing by its scale of 2 gives the centre (0.5, 0.5,
    // 0) and size (2, 1, 1).
    part.AddComponent<FixedBoundsDrawable>().bounds = Bounds::FromMinMax({9, 0, -1}, {13, 2, 1});
    SceneObject& hidden = SceneObject::Create("Hidden");
    hidden.GetTransform().SetParent(&crate.GetTransform());
    hidden.AddComponent<FixedBoundsDrawable>().bounds = Bounds::FromMinMax({50, 50, 50}, {51, 51, 51});
    // If inactive children were counted, this distant box would stretch the fitted one out to 51
    // on each axis.
    hidden.SetActive(false);

    ASSERT_TRUE(tool.FitBoxColliderToChildRenderers());
    ExpectNear({0.5f, 0.5f, 0}, box.center);
    ExpectNear({2, 1, 1}, box.size);
}

TEST_F(SceneToolsTest, FittingNeedsABoxTargetAndSomeRenderer) {
    SceneObject& ball = SceneObject::Create("Ball");
    auto& sphere = ball.AddComponent<SphereCollider>();
    auto& tool = ball.AddComponent<ColliderGizmoTool>();
    // A renderer is present, so the wrong collider type is the only reason left for the fit to
    // fail.
    ball.AddComponent<FixedBoundsDrawable>().bounds = Bounds::FromMinMax({0, 0, 0}, {4, 4, 4});
    LogCapture log;
    EXPECT_FALSE(tool.FitBoxColliderToChildRenderers());
    EXPECT_TRUE(
        log.Contains("[ColliderGizmoTool] Target Collider must be a BoxCollider to fit renderers.", LogLevel::Error));
    EXPECT_EQ(0.5f, sphere.radius);

    SceneObject& empty = SceneObject::Create("Empty");
    auto& box = empty.AddComponent<BoxCollider>();
    EXPECT_FALSE(empty.AddComponent<ColliderGizmoTool>().FitBoxColliderToChildRenderers());
    EXPECT_TRUE(log.Contains("[ColliderGizmoTool] No child renderers found.", LogLevel::Error));
    // The box keeps its default size when there is nothing to fit.
    EXPECT_EQ(glm::vec3(1), box.size);
}

TEST_F(SceneToolsTest, ColliderGizmosFollowTheShapeAndTheSelection) {
    // The counts are for a tool that is allowed to draw: a filled box or sphere gives one solid
    // and one wire shape. A capsule gives only the wire shape, even with filling on.
    struct Case {
        const char* shape;
        bool filled;
        size_t solid, wire;
    } cases[] = {{"box", true, 1, 1}, {"box", false, 0, 1}, {"sphere", true, 1, 1}, {"capsule", true, 0, 1}};
    for (const Case& c : cases) {
        SceneObject& o = SceneObject::Create("Shape");
        o.GetTransform().SetLocalScale({1, 3, 2});
        if (std::string(c.shape) == "box") o.AddComponent<BoxCollider>();
        if (std::string(c.shape) == "sphere") o.AddComponent<SphereCollider>().radius = 0.5f;
        if (std::string(c.shape) == "capsule") o.AddComponent<CapsuleCollider>();
        auto& tool = o.AddComponent<ColliderGizmoTool>();
        tool.drawFilled = c.filled;
        Gizmos g;
        tool.DrawGizmos(g, false);
        EXPECT_TRUE(g.Shapes().empty()) << c.shape;
        // The object is not selected in either call, so this switch alone turns an empty drawing
        // into the expected shapes.
        tool.drawWhenNotSelected = true;
        tool.DrawGizmos(g, false);
        EXPECT_EQ(c.solid, g.Count(Gizmos::Kind::SolidCube) + g.Count(Gizmos::Kind::SolidSphere)) << c.shape;
        EXPECT_EQ(c.wire, g.Count(Gizmos::Kind::WireCube) + g.Count(Gizmos::Kind::WireSphere)) << c.shape;
        if (std::string(c.shape) == "sphere") {
            // The scale is (1, 3, 2), so the radius is 0.5 * 3 = 1.5.
            EXPECT_EQ(1.5f, g.Shapes().back().radius);  // by the largest axis
        }
        SceneObject::Destroy(o);
        runtime->FlushDestroys();
    }
}

class BalanceToolTest : public SceneToolsTest {
protected:
    void SetUp() override {
        SceneToolsTest::SetUp();
        // The tool has no config yet, so this start level has no effect on it until a test assigns
        // one.
        speed.startLevel = 5;
        tool = &SceneObject::Create("Balance").AddComponent<PlayerLevelBalanceTool>();
    }
    SpeedConfig speed;
    PlayerMovementConfig movement;
    PlayerLevelBalanceTool* tool = nullptr;
};

TEST_F(BalanceToolTest, ReadOutsUseTheStartLevelAsTheFloor) {
    tool->targetLevel = 2;
    // Without a config there is no start level to act as the floor, so the 2 stays. Once the
    // config is assigned below, the same target reads as 5.
    EXPECT_EQ(2, tool->SafeTargetLevel());
    EXPECT_EQ("Missing Speed Config", tool->CalculatedRequiredSpeedPoint());
    EXPECT_EQ(0, tool->CalculatedJumpHeight());
    EXPECT_EQ(0, tool->CalculatedJumpVelocity());

    tool->speedConfig = Ref<SpeedConfig>(speed);
    tool->movementConfig = Ref<PlayerMovementConfig>(movement);
    EXPECT_EQ(5, tool->SafeTargetLevel());
    EXPECT_EQ(SpeedLevelCalculator::GetBaseMoveSpeed(&speed, 5), tool->CalculatedMoveSpeed());
    EXPECT_EQ(SpeedLevelCalculator::GetRequiredForLevel(&speed, 5).ToString(), tool->CalculatedRequiredSpeedPoint());
    float height = movement.GetSpeedScaledJumpHeight(movement.JumpHeight, tool->CalculatedMoveSpeed());
    EXPECT_EQ(height, tool->CalculatedJumpHeight());
    // This is the take-off speed that reaches the height under a gravity of 30, the square root of
    // 2 * g * h. A height of 1.8 would need the root of 108, about 10.4.
    EXPECT_FLOAT_EQ(std::sqrt(height * 2 * 30), tool->CalculatedJumpVelocity());
    // The tool reads the fixture's own config and not a copy, so this change shows in the very
    // next read-out.
    movement.Gravity = 0;
    EXPECT_EQ(0, tool->CalculatedJumpVelocity());

    // The tool's read-outs are listed for the authoring tool.
    const TypeInfo& type = *TypeOf<PlayerLevelBalanceTool>();
    ASSERT_EQ(9u, type.readOuts.size());
    // The first read-out is the level after the floor is applied, 5, and not the 2 that was
    // entered.
    EXPECT_EQ("5", type.readOuts[0].read(*tool));
}

TEST_F(BalanceToolTest, ApplyingOutsidePlayOrWithoutItsPartsLogsAndChangesNothing) {
    LogCapture log;
    // No frame has been stepped yet, so the game does not count as running and the call stops at
    // its first check.
    tool->ApplyLevelToRuntimePlayer();
    EXPECT_TRUE(
        log.Contains("[PlayerLevelBalanceTool] Enter Play Mode before applying a test level.", LogLevel::Warning));

    Step();  // the game is running from now on
    tool->ApplyLevelToRuntimePlayer();
    EXPECT_TRUE(
        log.Contains("[PlayerLevelBalanceTool] Assign Speed Config and Player Movement Config.", LogLevel::Error));

    tool->speedConfig = Ref<SpeedConfig>(speed);
    tool->movementConfig = Ref<PlayerMovementConfig>(movement);
    // The target lies above the start level of 5, so a level applied by mistake would show in the
    // last comparison.
    tool->targetLevel = 9;
    // The log is emptied so that the checks below can only match messages from the later calls.
    log.Take();
    tool->ApplyLevelToRuntimePlayer();  // no speed system, no player
    EXPECT_TRUE(log.Contains("[PlayerLevelBalanceTool] No speed system", LogLevel::Warning));

    SceneObject& services = Spawn<SpeedSystem>(
        "Speed", [&](SceneObject& o) { o.GetComponent<SpeedSystem>()->config = Ref<SpeedConfig>(speed); });
    int before = services.GetComponent<SpeedSystem>()->Level();
    tool->ApplyLevelToRuntimePlayer();  // a speed system but no player: the level is left alone
    EXPECT_TRUE(log.Contains("[PlayerLevelBalanceTool] No player", LogLevel::Warning));
    EXPECT_EQ(before, services.GetComponent<SpeedSystem>()->Level());
}

}  // namespace
}  // namespace clackrun::testing
