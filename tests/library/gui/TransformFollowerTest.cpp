/*
 * Checks that a UI marker stays over a point in the world and that the same marker is reused
 * through a pool. The fixture builds a camera, a full-screen layer, the manager that ties them
 * together and a point holding a marker template. A test then moves the point, runs a frame and
 * reads the marker's anchored position, where (0, 0) is the centre of the layer. The pool test
 * compares addresses, since getting the same pointer back is what proves the reuse.
 */
#include "library/gui/UIFollowPoint.h"

#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace clackrun::testing {
namespace {

// A camera at the origin looking along +Z, a full-screen follower layer and a
// point with a follower template.
class TransformFollowerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        SceneObject& cam = SceneObject::Create("Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        SceneObject& canvasObject = SceneObject::Create("Canvas");
        EnsureRect(canvasObject);
        canvasObject.AddComponent<Canvas>();
        SceneObject& layer = SceneObject::Create("Followers", &canvasObject.GetTransform());
        RectTransform& rect = EnsureRect(layer);
        rect.Stretch();
        SceneObject& managerObject = SceneObject::Create("Manager");
        // The manager is off while its layer and camera are assigned, so it does not start without
        // them.
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<TransformFollowerManager>();
        manager->worldFollowerParent = rect;
        manager->_mCamera = camera;  // no renderer here to name the main camera
        managerObject.SetActive(true);
        // The template is created outside the scene, so it is never itself a marker on the layer,
        // and the fixture has to keep it alive.
        templ = SceneObject::CreateDetached("Marker");
        EnsureRect(*templ);
        templ->AddComponent<TransformFollowerUI>();
        templ->MarkTemplate();
        SceneObject& pointObject = SceneObject::Create("Point");
        pointObject.GetTransform().SetPosition({0, 0, 10});
        point = &pointObject.AddComponent<BasicFP>();
        point->followerTemplate = templ->GetComponent<TransformFollowerUI>();
    }

    Camera* camera = nullptr;
    TransformFollowerManager* manager = nullptr;
    // Owns the template that point refers to by its component. As a member it is released after
    // TearDown, when the runtime has already been reset.
    std::unique_ptr<SceneObject> templ;
    BasicFP* point = nullptr;
};

TEST_F(TransformFollowerTest, StandsOverItsPointAndLeavesTheScreenBehindTheCamera) {
    TransformFollowerUI* follower = point->Follower();
    ASSERT_NE(follower, nullptr);
    // Straight ahead: the centre of the full-screen layer, placed before any frame.
    EXPECT_NEAR(follower->Rect()->AnchoredPosition().x, 0, 0.5f);
    EXPECT_NEAR(follower->Rect()->AnchoredPosition().y, 0, 0.5f);
    // Z = -5 is behind a camera that looks along +Z. A projected position would mean nothing
    // there, so the marker is parked at the OffScreen position.
    point->GetTransform().SetPosition({0, 0, -5});
    Step();
    EXPECT_EQ(follower->Rect()->AnchoredPosition(), TransformFollowerManager::OffScreen);
    // Two units to the side at depth 10 is in view again and right of the centre, hence a positive
    // x.
    point->GetTransform().SetPosition({2, 0, 10});
    Step();
    EXPECT_GT(follower->Rect()->AnchoredPosition().x, 1);

    follower->notFollowByTransform = true;  // keeps to where the target stood when set
    // The target is set again after the flag, because that is the moment at which the position to
    // keep is taken.
    follower->SetFollowTarget(&point->GetTransform());
    glm::vec2 held = follower->Rect()->AnchoredPosition();
    // Would pull a following marker to the left half of the layer; this one must not move at all.
    point->GetTransform().SetPosition({-3, 0, 10});
    Step();
    EXPECT_EQ(follower->Rect()->AnchoredPosition(), held);
}

TEST_F(TransformFollowerTest, RespawningRecyclesAndDisablingHidesTheSameFollower) {
    TransformFollowerUI* first = point->Follower();
    // Gives the marker to the pool and asks for one straight away, so the pool has just that one
    // to hand out, and its IsInPool flag is cleared again.
    point->RespawnFollower();
    TransformFollowerUI* second = point->Follower();
    EXPECT_TRUE(first->IsInPool == false);
    EXPECT_EQ(second, first);  // the pool handed the recycled one back
    // Disabling the point hides its marker without giving it up, which is why enabling shows the
    // same one.
    point->SetEnabled(false);
    EXPECT_FALSE(second->Owner().ActiveSelf());
    point->SetEnabled(true);
    EXPECT_TRUE(second->Owner().ActiveSelf());
    EXPECT_EQ(point->Follower(), second);
    point->DestroyFollower();
    EXPECT_EQ(point->SpawnedFollower(), nullptr);
    // Destroying the follower means handing it to the pool, so the object still exists and second
    // can be read here.
    EXPECT_TRUE(second->IsInPool);
}

}  // namespace
}  // namespace clackrun::testing
