/*
 * Checks the third-person camera: drags turn a pivot that follows a point, and the camera hangs on
 * a boom behind the pivot and is pulled in when something solid stands between them. The fixture
 * builds this as a small hierarchy, with the camera a child of the pivot, and steps frames to let
 * both components move. Drag strength can also come from the stored settings, which the pivot
 * reads on its first frame and follows afterwards.
 */
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/settings/DataManager.h"
#include "camera/CameraPullIn.h"
#include "camera/CameraTypes.h"
#include "camera/TPSCameraTarget.h"
#include "camera/UITouchPanel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TempDir.h"

namespace clackrun {
namespace {

class CameraTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterGameTypes();
        PhysicsSystem::Install(*runtime);
        runtime->CreateScene("Level");
        follow = &SceneObject::Create("Follow");
        follow->GetTransform().SetPosition({0, 1.5f, 0});
        follow->GetTransform().SetRotation(Math::Euler({20, 0, 0}));
        SceneObject& pivotObject = SceneObject::Create("Pivot");
        // The pivot stays inactive while its follow point, angle and boom are assigned, so that
        // neither component becomes active half set up.
        pivotObject.SetActive(false);
        pivot = &pivotObject.AddComponent<TPSCameraTarget>();
        pivot->followPoint = follow->GetTransform();
        pivot->targetAngle = {20, 0, 0};
        SceneObject& cam = SceneObject::Create("Camera", &pivotObject.GetTransform());
        pullIn = &cam.AddComponent<CameraPullIn>();
        pullIn->boom = {0, 0, -6};
        pivotObject.SetActive(true);
    }

    SceneObject* follow = nullptr;
    TPSCameraTarget* pivot = nullptr;
    CameraPullIn* pullIn = nullptr;
};

TEST_F(CameraTest, DragsTurnThePivotWithinThePitchLimits) {
    // The cases build on each other, as the pivot keeps its angles. A drag of 10 right gives a yaw
    // of 3; 100 up takes the pitch from 20 to -10; 1000 down would add 300 and stops at 88.
    struct Case {
        glm::vec2 drag;
        float pitch, yaw;
    };
    // 0.3 degrees a pixel: up lowers the pitch, right raises the yaw; the pitch stops at 88.
    for (Case c : {Case{{10, 0}, 20, 3}, Case{{0, 100}, -10, 3}, Case{{0, -1000}, 88, 3}}) {
        pivot->UpdateInput(c.drag);
        EXPECT_NEAR(pivot->Angle().x, c.pitch, 1e-4f);
        EXPECT_NEAR(pivot->Angle().y, c.yaw, 1e-4f);
    }
    pivot->UpdateRotateStrength(1);  // the strongest setting
    EXPECT_NEAR(pivot->rotateStrength, 0.4f, 1e-6f);
    // At a strength of 0.4 this drag would turn the yaw by 40 degrees; locked, it stays at 3.
    pivot->isLocked = true;
    pivot->UpdateInput({100, 100});
    EXPECT_NEAR(pivot->targetAngle.y, 3, 1e-4f);
}

TEST_F(CameraTest, TheStoredSensitivitySetsTheDragStrengthAtEntryAndOnEveryChange) {
    TempDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.Path() / "prefs.db"));
    PreferenceStore::SetCurrent(&store);
    DataManager& settings = SceneObject::Create("Settings").AddComponent<DataManager>();
    // Changed before the pivot has had a frame, so the pivot must read the stored value itself
    // when it starts.
    settings.SetSensitivitySetting(1);
    Step();  // the pivot's first frame: the world has just been entered
    EXPECT_NEAR(pivot->rotateStrength, 0.4f, 1e-6f);
    // No Step follows, so the change has to reach the pivot at once. Settings 0 and 1 map to 0.2
    // and 0.4, and the default gives 0.3, halfway.
    settings.SetSensitivitySetting(0);
    EXPECT_NEAR(pivot->rotateStrength, 0.2f, 1e-6f);
    settings.ResetSettingsToDefault();
    EXPECT_NEAR(pivot->rotateStrength, 0.3f, 1e-6f);
    // The store is local to this test, so the global pointer must be cleared before it goes out of
    // scope.
    PreferenceStore::SetCurrent(nullptr);
}

TEST_F(CameraTest, PivotFollowsThePointAndTheCameraSitsOnItsBoom) {
    follow->GetTransform().SetPosition({4, 1.5f, 2});
    Step(60);
    EXPECT_NEAR(glm::distance(pivot->GetTransform().Position(), glm::vec3(4, 1.5f, 2)), 0, 1e-4f);
    EXPECT_NEAR(pullIn->CurrentDistance(), 6, 1e-3f);
    glm::vec3 toCamera = pullIn->GetTransform().Position() - pivot->GetTransform().Position();
    // A boom of 6 at a pitch of 20 degrees puts the camera about 5.6 behind and 2.1 above the
    // pivot.
    EXPECT_LT(toCamera.z, -5);  // behind
    EXPECT_GT(toCamera.y, 1);   // and above, at a pitch of 20 degrees
}

TEST_F(CameraTest, AWallBetweenPivotAndCameraPullsItInThenItEasesBack) {
    Step(5);
    SceneObject& wall = SceneObject::Create("Wall");
    // With a depth of 0.5 the wall's near face is at z = -2.75. The sloping boom meets it about
    // 2.93 from the pivot, which is why the pulled distance must be below 3.
    wall.GetTransform().SetPosition({0, 1, -3});
    auto& box = wall.AddComponent<BoxCollider>();
    box.size = {6, 6, 0.5f};
    box.Refresh();
    Step();
    float pulled = pullIn->CurrentDistance();
    EXPECT_LT(pulled, 3);
    EXPECT_GT(pulled, 0.6f);
    // Nothing solid between the runner and the camera.
    glm::vec3 origin = pivot->GetTransform().Position();
    glm::vec3 to = pullIn->GetTransform().Position() - origin;
    PhysicsHit hit;
    // The ray ends at the camera, so the wall behind it does not count as a hit.
    EXPECT_FALSE(Physics::Raycast(origin, glm::normalize(to), hit, glm::length(to)));

    // Pulling in took a single frame, but going back out must not: one frame later the distance is
    // still short of 6.
    SceneObject::Destroy(wall);
    Step();
    EXPECT_LT(pullIn->CurrentDistance(), 6);  // eases back out
    Step(60);
    EXPECT_NEAR(pullIn->CurrentDistance(), 6, 1e-3f);
}

}  // namespace
}  // namespace clackrun
