/*
 * These tests check when a controller on a pad root moves the objects that carry renderers onto
 * the outline layer and back. The fixture sets up physics, a camera and a pad with two pieces, and
 * counts each layer change through a listener. A test adds the controller, changes what the camera
 * can see, then steps long enough for the next check, since visibility is looked at in intervals
 * and not on each frame. The expected state is read from the pieces' layers or from the
 * controller's own flag.
 */
#include "support/outline/OutlineVisibilityLayerController.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"

namespace clackrun::testing {
namespace {

// A camera at the origin looking along +z at a target 10 m away: a pad root
// (on the pads layer, with no renderer) holding two mesh pieces, the first
// with a solid collider of its own.
class OutlineTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterGameTypes();
        PhysicsSystem::Install(*runtime);
        runtime->CreateScene("Level");
        // The renderers take a plain pointer to this mesh while the fixture owns it, so it has to
        // live as long as the pieces do.
        box = MeshBuilder::Box(glm::vec3(1));
        SceneObject& eye = SceneObject::Create("Camera");
        camera = &eye.AddComponent<Camera>();

        target = &SceneObject::Create("Pad");
        target->SetLayer(Layers::Pads);
        target->GetTransform().SetPosition({0, 0, 10});
        body = &Piece("Body");
        body->AddComponent<BoxCollider>();
        lid = &Piece("Lid");
        lid->GetTransform().SetLocalPosition({0, 1, 0});
        // The listener is added last, so putting the pad on its layer above is not counted and
        // each test starts from zero writes.
        changes = SceneObject::layerChanged.Add([this](SceneObject&) { ++layerWrites; });
    }
    void TearDown() override {
        // The listener captures the fixture and the event is static, so it must be removed before
        // the fixture goes away.
        SceneObject::layerChanged.Remove(changes);
        Time::SetScale(1);
        SceneTest::TearDown();
    }
    SceneObject& Piece(const char* name) {
        SceneObject& piece = SceneObject::Create(name, &target->GetTransform());
        piece.AddComponent<MeshRenderer>().mesh = box.get();
        return piece;
    }
    // Added inactive so the fields are set before it is created.
    OutlineVisibilityLayerController& Controller(bool lineOfSight = true) {
        target->SetActive(false);
        auto& c = target->AddComponent<OutlineVisibilityLayerController>();
        c.targetCamera = camera;
        c.requireLineOfSight = lineOfSight;
        target->SetActive(true);
        return c;
    }
    SceneObject& Wall(bool trigger) {
        SceneObject& wall = SceneObject::Create("Wall");
        // Half way between the camera at z = 0 and the pad at z = 10, and 20 units wide and high,
        // so it covers both pieces.
        wall.GetTransform().SetPosition({0, 0, 5});
        wall.GetTransform().SetLocalScale({20, 20, 0.5f});
        wall.AddComponent<BoxCollider>().isTrigger = trigger;
        return wall;
    }
    // Outlined and Plain are not opposites: with the two pieces on different layers both are
    // false. Neither looks at the pad root, whose layer must not change.
    bool Outlined() const { return body->Layer() == Layers::Outline && lid->Layer() == Layers::Outline; }
    bool Plain() const { return body->Layer() == Layers::Default && lid->Layer() == Layers::Default; }

    std::unique_ptr<Mesh> box;
    Camera* camera = nullptr;
    SceneObject* target = nullptr;
    SceneObject* body = nullptr;
    SceneObject* lid = nullptr;
    uint64_t changes = 0;
    int layerWrites = 0;
};

TEST_F(OutlineTest, ASeenObjectIsOutlinedUntilTheCameraLooksAwayAndLayersAreWrittenOnlyOnChange) {
    OutlineVisibilityLayerController& c = Controller();
    // The root has no renderer, so only the two pieces are targets.
    EXPECT_EQ(c.LayerTargets().size(), 2u);
    EXPECT_EQ(layerWrites, 0) << "created hidden: authored layers stay";
    Step();
    EXPECT_TRUE(Outlined());
    EXPECT_EQ(target->Layer(), Layers::Pads) << "only renderer objects switch";
    // One write for each piece. The turn away adds two more, which makes the 4 expected below.
    EXPECT_EQ(layerWrites, 2);
    Step(60);
    EXPECT_EQ(layerWrites, 2) << "checks that find the same state write nothing";

    camera->GetTransform().LookAt({0, 0, -10});
    Step(10);
    EXPECT_TRUE(Plain());
    EXPECT_EQ(layerWrites, 4);

    camera->GetTransform().LookAt({0, 0, 10});
    Step(10);
    // No Step follows, so the layers must be restored inside the call itself.
    target->GetComponent<OutlineVisibilityLayerController>()->SetEnabled(false);
    EXPECT_TRUE(Plain()) << "disabling hides at once";
}

TEST_F(OutlineTest, ADisabledRendererOrInactiveObjectIsNeverSeen) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "inactive object" : "disabled renderer");
        // Line of sight is off, so the renderer and active states alone decide the result.
        OutlineVisibilityLayerController& c = Controller(false);
        for (SceneObject* piece : {body, lid}) {
            if (deactivate) {
                piece->SetActive(false);
            } else {
                piece->GetComponent<MeshRenderer>()->SetEnabled(false);
            }
        }
        Step(20);
        EXPECT_FALSE(c.IsUsingVisibleLayer());
        // Both ways of switching off are undone, whichever this pass used. The body stays off, so
        // the lid alone must bring the outline back.
        lid->SetActive(true);
        lid->GetComponent<MeshRenderer>()->SetEnabled(true);
        Step(20);
        EXPECT_TRUE(c.IsUsingVisibleLayer()) << "one renderer in view is enough";
        // Only the controller is destroyed. The pad and its pieces serve the next pass, which adds
        // a new controller, so the body is switched on again below.
        SceneObject::Destroy(c);
        Step();
        body->SetActive(true);
        body->GetComponent<MeshRenderer>()->SetEnabled(true);
    }
}

TEST_F(OutlineTest, SolidGeometryInTheWayHidesItButTriggersAndTheTargetsOwnColliderDoNot) {
    SceneObject& wall = Wall(false);
    OutlineVisibilityLayerController& c = Controller();
    Step(20);
    EXPECT_FALSE(c.IsUsingVisibleLayer()) << "behind a wall";

    wall.GetComponent<BoxCollider>()->isTrigger = true;
    // The flag is a plain field, so Refresh follows each change to it before the next check casts
    // its ray.
    wall.GetComponent<BoxCollider>()->Refresh();
    Step(20);
    EXPECT_TRUE(c.IsUsingVisibleLayer()) << "a trigger does not block; the body's own collider is the hit";
    // The collider sits on a child of the controller's object, and a hit on a child counts as a
    // hit on the target.
    ASSERT_TRUE(c.IsHitFromTarget(&body->GetTransform()));
    EXPECT_FALSE(c.IsHitFromTarget(&wall.GetTransform()));

    wall.GetComponent<BoxCollider>()->isTrigger = false;
    wall.GetComponent<BoxCollider>()->Refresh();
    c.requireLineOfSight = false;
    Step(20);
    EXPECT_TRUE(c.IsUsingVisibleLayer()) << "without line of sight being in view is enough";
}

TEST_F(OutlineTest, AnUnknownLayerOrMissingCameraIsReportedAndChangesNothing) {
    LogCapture log;
    target->SetActive(false);
    auto& c = target->AddComponent<OutlineVisibilityLayerController>();
    c.targetCamera = camera;
    c.visibleLayerName = "Glow";
    target->SetActive(true);
    // No Step has run yet, so the layer name is looked up and the error written during activation.
    EXPECT_TRUE(log.Contains("[OutlineVisibilityLayerController] Layer 'Glow' was not found.", LogLevel::Error));
    Step(20);
    EXPECT_TRUE(Plain());
    EXPECT_FALSE(c.IsUsingVisibleLayer());
    EXPECT_EQ(layerWrites, 0);

    c.visibleLayerName = "Outline";
    // The corrected name takes effect without activating the object again.
    c.ShowOutlineNow();
    EXPECT_TRUE(Outlined());
    // Emptying the log here leaves the earlier layer error out of the count of 1 below.
    log.Take();
    c.targetCamera = nullptr;
    // Ten steps cover one interval, so forty hold several checks without a camera, and still only
    // one error may appear.
    Step(40);
    EXPECT_TRUE(Plain()) << "without a camera nothing is seen";
    EXPECT_TRUE(log.Contains("[OutlineVisibilityLayerController] Assign Target Camera.", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once";
}

TEST_F(OutlineTest, ChecksKeepTheirPaceWhileTheGameIsPaused) {
    camera->GetTransform().LookAt({0, 0, -10});
    OutlineVisibilityLayerController& c = Controller();
    Step();
    Time::SetScale(0);
    // The camera turns to the pad only after time has stopped. Checks paced by game time would not
    // come round again, and the pad would stay hidden.
    camera->GetTransform().LookAt({0, 0, 10});
    Step(10);  // 0.17 s of real time: one interval
    EXPECT_TRUE(c.IsUsingVisibleLayer());
}

}  // namespace
}  // namespace clackrun::testing
