/*
 * Runs transform tweens inside a real runtime, so that frame order, time scale and object
 * destruction take part. SetUp builds a fresh runtime, installs the runner and makes a scene to
 * hold the objects. Each frame adds 0.25 s, so a one-second tween takes four frames.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace clackrun {
namespace {

// A runtime with a tween runner installed, ticked at 0.25 s a frame.
class TransformTweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        // The type registry is global and outlives each fixture object, so the types are
        // registered just once per process.
        static bool registered = false;
        if (!registered) {
            RegisterSceneTypes(TypeRegistry::Global());
            registered = true;
        }
        runtime = std::make_unique<Runtime>();
        runner = &TweenRunner::Install(*runtime);
        runtime->CreateScene("Test");
    }
    void TearDown() override {
        // The time scale is shared by the whole process, and a 0 left behind would stop game time
        // in the next test.
        Time::SetScale(1);
        runtime.reset();
        Log::SetStderr(true);
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Frame(0.25);
    }

    std::unique_ptr<Runtime> runtime;
    // Not owned here, and set anew by each SetUp along with the runtime.
    TweenRunner* runner = nullptr;
};

TEST_F(TransformTweensTest, RunsInTheFrameOutlivesDeactivationAndDiesWithTheObject) {
    SceneObject& cap = SceneObject::Create("Cap");
    cap.GetTransform().SetLocalPosition({1, 2, 3});
    int kills = 0;
    // Only y is driven, from 2 to 0 in 1 s: 1.5 after one frame and 1 after two, while x and z
    // keep their values. The second of those frames runs with the object inactive.
    Tweens::LocalMoveY(cap.GetTransform(), 0, 1).SetEase(Ease::Linear).OnKill([&] { ++kills; });
    Frame();
    EXPECT_EQ(cap.GetTransform().LocalPosition(), glm::vec3(1, 1.5f, 3));
    cap.SetActive(false);
    Frame();
    EXPECT_EQ(cap.GetTransform().LocalPosition(), glm::vec3(1, 1, 3));
    EXPECT_TRUE(runner->IsTweening(cap.GetTransform()));
    SceneObject::Destroy(cap);  // goes at the end of the next frame; the tween dies in the one after
    Frame(2);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(runner->Count(), 0);
}

TEST_F(TransformTweensTest, RealTimeTweensRunAtTimeScaleZero) {
    SceneObject& panel = SceneObject::Create("Panel");
    Tweens::Scale(panel.GetTransform(), 2, 1).SetEase(Ease::Linear).SetUpdate(true);
    SceneObject& prop = SceneObject::Create("Prop");
    Tweens::Scale(prop.GetTransform(), 2, 1).SetEase(Ease::Linear);
    Time::SetScale(0);
    // Half a second of real time takes the panel half way from 1 to 2. The prop follows game time,
    // which stands still, so it stays at 1.
    Frame(2);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(prop.GetTransform().LocalScale().x, 1);
}

TEST_F(TransformTweensTest, RotateModes) {
    Transform& spin = SceneObject::Create("Spin").GetTransform();
    Transform& beyond = SceneObject::Create("Beyond").GetTransform();
    Transform& fast = SceneObject::Create("Fast").GetTransform();
    spin.SetLocalEulerAngles({0, 30, 0});
    // Adds a full turn to the starting 30 degrees: 30 + 180 = 210 half way, and 390 at the end,
    // which reads as 30 again.
    Tweens::LocalRotate(spin, {0, 360, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    // Goes the whole 270 degrees, so it stands at 135 half way.
    Tweens::LocalRotate(beyond, {0, 0, 270}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tweens::LocalRotate(fast, {0, 0, 270}, 1).SetEase(Ease::Linear);  // the short way: -90
    // Half of -90 is -45, which reads as 315 for the last one.
    Frame(2);
    EXPECT_NEAR(spin.LocalEulerAngles().y, 210, 1e-3f);
    EXPECT_NEAR(beyond.LocalEulerAngles().z, 135, 1e-3f);
    EXPECT_NEAR(fast.LocalEulerAngles().z, 315, 1e-3f);
    Frame(2);
    EXPECT_NEAR(spin.LocalEulerAngles().y, 30, 1e-3f);
}

TEST_F(TransformTweensTest, ShakeAndPunchReturnToRest) {
    Transform& lock = SceneObject::Create("Lock").GetTransform();
    lock.SetLocalEulerAngles({0, 0, 10});
    lock.SetLocalPosition({5, 0, 0});
    float furthest = 0;
    Tweens::ShakeRotation(lock, 1, {0, 0, 14}, 16, 90, true).SetEase(Ease::Linear).OnUpdate([&] {
        // glm::angle gives the total turn in radians. At rest that is 10 degrees, so taking 10
        // away leaves how far the shake has swung. Without this record, a shake that did nothing
        // would also end at rest and pass.
        furthest = std::max(furthest, std::abs(glm::degrees(glm::angle(lock.LocalRotation())) - 10));
    });
    Tweens::PunchPosition(lock, {0, 1, 0}, 1);
    Frame(4);
    EXPECT_GT(furthest, 1);
    // The angle passes through a quaternion and gets a tolerance, while the position must come
    // back exactly.
    EXPECT_NEAR(lock.LocalEulerAngles().z, 10, 1e-3f);
    EXPECT_EQ(lock.LocalPosition(), glm::vec3(5, 0, 0));
}

}  // namespace
}  // namespace clackrun
