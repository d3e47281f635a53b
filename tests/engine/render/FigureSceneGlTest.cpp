/*
 * Runs the whole path from content files to a saved picture on a real graphics window and fails if
 * anything logs an error on the way. Two figures share one description and one animator controller
 * and differ in their Speed value, and the running one also carries a particle system. The runtime
 * lives in an inner scope, so it is torn down while the window and content still exist, and the
 * log is read only after that.
 */
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FigureBuilder.h"
#include "engine/core/Log.h"
#include "engine/host/Window.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTypes.h"

#include <gtest/gtest.h>

namespace clackrun {
namespace {

// The shipped figure standing idle beside one running with a trail of puffs
// behind it, drawn into an offscreen window: both figures and the puffs show.
TEST(FigureScene, IdleAndRunningFiguresWithATrail) {
    Log::SetStderr(false);
    static bool registered = false;
    if (!registered) {
        RegisterSceneTypes(TypeRegistry::Global());
        RegisterRenderTypes(TypeRegistry::Global());
        RegisterAnimationTypes(TypeRegistry::Global());
        RegisterParticleTypes(TypeRegistry::Global());
        registered = true;
    }
    Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
    Content content(CLACKRUN_SOURCE_DIR "/content");
    WindowSettings settings;
    settings.offscreen = true;
    settings.size = {640, 480};
    std::string error;
    auto window = Window::Create(settings, &error);
    ASSERT_TRUE(window) << error;
    // Starts before the runtime exists, so errors from setup, drawing and teardown all end up in
    // the check at the end.
    LogCapture log;
    {
        Runtime runtime;
        RenderSystem& system = runtime.AddSystem(std::make_unique<RenderSystem>());
        ASSERT_TRUE(system.AttachWindow(window.get()));
        system.presentEachFrame = false;
        runtime.CreateScene("World");
        SceneObject& sun = SceneObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, 150, 0});
        sun.AddComponent<Light>();

        auto* figure = content.Load<FigureDescription>("models/figures/SkinRunner");
        auto* controller = content.Load<AnimatorController>("animation/FigureController");
        // Both pointers are used without further checks below, so the test stops here if either
        // asset fails to load.
        ASSERT_TRUE(figure && controller);
        // The lambda's speed goes to the controller's "Speed" parameter: 0 leaves a figure idle
        // and 1 makes it run.
        auto make = [&](glm::vec3 at, float speed) -> SceneObject& {
            SceneObject& o = SceneObject::Create("Figure");
            o.GetTransform().SetPosition(at);
            o.GetTransform().SetEulerAngles({0, 200, 0});
            FigureBuilder::Build(*figure, o.GetTransform());
            auto& a = o.AddComponent<Animator>();
            a.SetController(controller);
            a.SetFloat("Speed", speed);
            return o;
        };
        make({-0.6f, 0, 0}, 0);
        SceneObject& runner = make({0.6f, 0, 0}, 1);
        auto& puffs = runner.AddComponent<ParticleSystem>();
        // In world space the puffs stay where they were born instead of moving along with the
        // runner, which is what makes a trail.
        puffs.simulationSpace = ParticleSpace::World;
        puffs.rateOverTime = 40;
        puffs.startLifetime = 0.8f;
        puffs.startSpeed = 0.3f;
        puffs.startSize = ParticleRange(0.12f, 0.22f);
        puffs.radius = 0.1f;
        puffs.startColor.min = {0.55f, 0.9f, 1.0f, 0.8f};
        puffs.startColor.max = {1.0f, 0.6f, 0.9f, 0.8f};

        SceneObject& eye = SceneObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0.3f, 1.3f, -3.2f});
        eye.GetTransform().LookAt({0, 0.8f, 0});
        eye.AddComponent<Camera>();
        // 45 frames at 1/60 s are 0.75 s, in which the runner moves from x = 0.6 to 1.48. That is
        // shorter than a puff's life of 0.8 s, so at 40 per second about 30 are alive at the end,
        // well over the 10 asked for.
        for (int frame = 0; frame < 45; ++frame) {
            // The runner drifts sideways so its puffs string out into a trail.
            runner.GetTransform().SetPosition({0.6f + 0.02f * frame, 0, -0.01f * frame});
            runtime.Frame(1.0 / 60.0);
        }
        EXPECT_GT(puffs.ParticleCount(), 10u);
        // The limit holds only if both figures are batched together. A call for each body part
        // would go far past it.
        EXPECT_LE(system.DrawCalls(), 4);  // sky, figures, puffs
        const std::string file = ::testing::TempDir() + "clackrun_figures.png";
        ASSERT_TRUE(system.Screenshot(file));
        // Detaches the window while the render system still exists, since the window is owned
        // outside this scope.
        system.AttachWindow(nullptr);
    }
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    Log::SetStderr(true);
}

}  // namespace
}  // namespace clackrun
