/*
 * Builds a whole game-like scene from components and content files, runs it for 40 frames through
 * the Runtime and its RenderSystem, and checks the draw calls, a screenshot, a model icon and the
 * log. Components only describe what to show; the system gathers them on each Runtime::Frame and
 * draws into the attached offscreen window. The content and the window are created before the
 * runtime and outlive it, because the scene refers to both.
 */
#include "engine/core/Log.h"
#include "engine/host/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTypes.h"

#include <gtest/gtest.h>

namespace clackrun {
namespace {

// A world scene as the game builds it, from content models and materials, drawn
// through the render system into an offscreen window.
TEST(RenderScene, GameSceneThroughComponents) {
    Log::SetStderr(false);
    // The type registry is global to the process, so the static flag keeps a repeated run of this
    // test from registering the types again.
    static bool registered = false;
    if (!registered) {
        RegisterSceneTypes(TypeRegistry::Global());
        RegisterRenderTypes(TypeRegistry::Global());
        registered = true;
    }
    Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
    // Load hands out plain pointers that the test does not delete. The content object must
    // therefore outlive the components that keep them.
    Content content(CLACKRUN_SOURCE_DIR "/content");
    WindowSettings settings;
    settings.offscreen = true;
    settings.size = {960, 540};
    std::string error;
    auto window = Window::Create(settings, &error);
    ASSERT_TRUE(window) << error;
    LogCapture log;
    {
        // The inner block ends the runtime before the log is examined, so errors logged while the
        // scene is torn down are caught as well.
        Runtime runtime;
        RenderSystem& system = runtime.AddSystem(std::make_unique<RenderSystem>());
        ASSERT_TRUE(system.AttachWindow(window.get()));
        system.presentEachFrame = false;
        runtime.CreateScene("World");

        auto* keycap = content.Load<Mesh>("models/Keycap");
        auto* keycapFar = content.Load<Mesh>("models/KeycapFar");
        auto* body = content.Load<Material>("materials/KeycapBody");
        auto* plastic = content.Load<Material>("materials/Plastic");
        auto* glass = content.Load<Material>("materials/Glass");
        auto* trailMaterial = content.Load<Material>("materials/Trail");
        // The pointers are stored in components and some are dereferenced later, so a missing
        // asset has to stop the test here.
        ASSERT_TRUE(keycap && keycapFar && body && plastic && glass && trailMaterial);

        SceneObject& world = SceneObject::Create("World");
        auto& look = world.AddComponent<RenderSettings>();
        // The farthest keys are about 36 units from the camera's first position, so they lie
        // between the start and the end of the fog.
        look.fogStart = 18;
        look.fogEnd = 60;
        SceneObject& sun = SceneObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();

        const Color palette[] = {{1.0f, 0.42f, 0.55f, 1}, {1.0f, 0.78f, 0.25f, 1}, {0.35f, 0.8f, 1.0f, 1},
                                 {0.55f, 0.9f, 0.45f, 1}, {0.75f, 0.55f, 1.0f, 1}, {0.98f, 0.96f, 0.92f, 1}};
        SceneObject& floor = SceneObject::Create("Floor");
        uint32_t seed = 11;
        auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
        // 66 rows of 20 keys make 1,320 objects, each with its own MeshRenderer. The draw call
        // limit further down holds only if they are drawn in batches.
        for (int z = -6; z < 60; ++z)
            for (int x = -10; x < 10; ++x) {
                SceneObject& key = SceneObject::Create("Key", &floor.GetTransform());
                key.SetStatic(true);
                key.GetTransform().SetPosition({x * 0.55f, 0, z * 0.55f});
                auto& r = key.AddComponent<MeshRenderer>();
                // Keys within 10 units use the detailed mesh and those beyond it use farMesh. The
                // plain fields are filled first, so the description is complete when SetMesh is
                // called.
                r.farMesh = keycapFar;
                r.nearDistance = 10;
                r.color = palette[next() % 6];
                r.letter = static_cast<int>(next() % 26);
                r.material = body;
                r.SetMesh(keycap);
            }

        SceneObject& runner = SceneObject::Create("Runner");
        // The keycap model is 0.28 high, so this height stands the runner on top of the keys; the
        // podium uses it too.
        runner.GetTransform().SetPosition({0, 0.28f, 1});
        auto& runnerBody = runner.AddComponent<MeshRenderer>();
        runnerBody.material = plastic;
        runnerBody.SetMesh(content.Load<Mesh>("models/Runner"));
        runner.AddComponent<BlobShadow>().radius = 0.45f;
        auto& trail = runner.AddComponent<RibbonRenderer>();
        trail.material = trailMaterial;
        trail.time = 1;
        trail.startColor = {0.3f, 0.95f, 1.0f, 0.9f};
        trail.endColor = {0.85f, 0.4f, 1.0f, 0};

        SceneObject& podium = SceneObject::Create("Podium");
        // Whether layer 8 gets an outline is up to outlineLayer in RenderSettings, which this
        // scene leaves at its default.
        podium.SetLayer(8);
        podium.GetTransform().SetPosition({2.4f, 0.28f, 6});
        auto& podiumBody = podium.AddComponent<MeshRenderer>();
        podiumBody.material = content.Load<Material>("materials/Plastic");
        podiumBody.color = {1.0f, 0.85f, 0.3f, 1};
        podiumBody.SetMesh(content.Load<Mesh>("models/Podium"));
        SceneObject& label = SceneObject::Create("Label", &podium.GetTransform());
        // The position is relative to the podium: 0.28 + 1.3 puts the text at a height of 1.58.
        label.GetTransform().SetLocalPosition({0, 1.3f, 0});
        auto& text = label.AddComponent<WorldText>();
        text.text = "WINS x2";
        text.height = 0.32f;

        SceneObject& gate = SceneObject::Create("Gate");
        gate.GetTransform().SetPosition({-2.4f, 1.0f, 7});
        // The gate is the keycap model again, stretched into a thin upright pane.
        gate.GetTransform().SetLocalScale({1.6f, 2.0f, 0.1f});
        auto& gateBody = gate.AddComponent<MeshRenderer>();
        gateBody.material = glass;
        gateBody.SetMesh(content.Load<Mesh>("models/Keycap"));

        SceneObject& eye = SceneObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
        // Forty frames of 1/60 s are about 0.67 s, less than the trail's time of 1, so no part of
        // the trail has expired by the screenshot. The runner gets from z = 1 to z = 3.34.
        for (int frame = 0; frame < 40; ++frame) {
            // The runner zigzags forward; the camera follows from behind and above.
            glm::vec3 p = {std::sin(frame * 0.25f) * 0.8f, 0.28f, 1 + frame * 0.06f};
            runner.GetTransform().SetPosition(p);
            eye.GetTransform().SetPosition(p + glm::vec3(0.6f, 3.2f, -4.2f));
            eye.GetTransform().LookAt(p + glm::vec3(0, 0.6f, 3.5f));
            // Both transforms are set before the frame runs, so the frame shows this step's
            // positions. The fixed time step makes the run independent of the machine's speed.
            runtime.Frame(1.0 / 60.0);
        }
        EXPECT_LE(system.DrawCalls(), 20);

        EXPECT_TRUE(system.Screenshot(::testing::TempDir() + "clackrun_game.png"));

        auto icon = system.DrawModelIcon(*content.Load<Mesh>("models/Runner"), *plastic, {128, 128});
        ASSERT_TRUE(icon);
        // The model must be solid in the middle of the icon, and the corner must stay fully
        // transparent.
        EXPECT_GT(icon->Pixel(64, 64)[3], 200);
        EXPECT_EQ(icon->Pixel(2, 2)[3], 0);
        Renderer::WritePng(::testing::TempDir() + "clackrun_icon_runner.png", 128, 128, icon->pixels.data());
        // The system lets go of the window while both still exist, before the runtime is
        // destroyed.
        system.AttachWindow(nullptr);
    }
    // Checking line by line reports the text of every error, not just a count.
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    Log::SetStderr(true);
}

}  // namespace
}  // namespace clackrun
