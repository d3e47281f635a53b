/*
 * Runs the RenderSystem without a window and checks what it prepares for drawing: draw calls,
 * world statistics and the contents of the last frame. Each test creates scene objects with
 * components, advances the runtime with Step, and then reads the result from the system. Changes
 * to transforms, layers or active flags reach the frame at the next Step, so the order of change,
 * Step and check matters throughout. The last test loads real meshes and materials from the
 * content folder instead.
 */
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneFixture.h"

#include "engine/core/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTypes.h"

#include <gtest/gtest.h>

namespace clackrun {
namespace {

// Keys made by the fixture share one mesh and one material, which lets the system batch them. The
// system and camera pointers are not owned: the runtime and the scene hold those objects.
class RenderSystemTest : public testing::SceneTest {
protected:
    void SetUp() override {
        // The base class has to run first, because the lines below use its runtime.
        SceneTest::SetUp();
        RegisterRenderTypes(TypeRegistry::Global());
        Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
        system = &runtime->AddSystem(std::make_unique<RenderSystem>());
        runtime->CreateScene("Test");
        mesh = MeshBuilder::Keycap();
        SceneObject& cam = SceneObject::Create("Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({2, 5, -6});
        // The point (2, 0, 4) ends up in the middle of the view. Tests place objects there to be
        // sure they are seen.
        cam.GetTransform().LookAt({2, 0, 4});
        camera = &cam.AddComponent<Camera>();
    }
    void TearDown() override { SceneTest::TearDown(); }
    // Keys are static unless the caller says otherwise. The returned reference belongs to the new
    // scene object, so it is good for as long as that object keeps its component.
    MeshRenderer& Key(glm::vec3 at, bool isStatic = true) {
        SceneObject& o = SceneObject::Create("Key");
        o.SetStatic(isStatic);
        o.GetTransform().SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(mesh.get());
        r.SetMaterial(&material);
        return r;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Frame(1.0 / 60.0);
    }

    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<Mesh> mesh;
    Material material{"Standard"};
};

TEST_F(RenderSystemTest, RestingKeysCostNothingAndMovingOnesLeaveTheirChunk) {
    std::vector<MeshRenderer*> keys;
    // Keys are stored row by row, so keys[z * 20 + x] is the one at column x of row z.
    for (int z = 0; z < 20; ++z)
        for (int x = 0; x < 20; ++x) keys.push_back(&Key({x * 0.55f, 0, z * 0.55f}));
    Step();
    EXPECT_EQ(system->DrawCalls(), 2);  // the keys and the sky
    // rebuiltChunks is a running total, not a count per frame, so an unchanged value means that
    // nothing was rebuilt.
    const int rebuilt = system->World().Stats().rebuiltChunks;
    Step(5);
    EXPECT_EQ(system->World().Stats().rebuiltChunks, rebuilt);

    // A pressed key moves once: its chunk is rebuilt, it stays in it.
    Transform& pressed = keys[0]->GetTransform();
    pressed.SetLocalPosition(pressed.LocalPosition() - glm::vec3(0, 0.08f, 0));
    Step();
    EXPECT_EQ(system->World().Stats().rebuiltChunks, rebuilt + 1);
    // A single move is not enough to take the key out of its chunk and draw it separately.
    EXPECT_EQ(system->World().Stats().dynamicDrawn, 0);

    // One that keeps moving is drawn on its own, then goes back once it rests.
    Transform& runner = keys[5]->GetTransform();
    for (int i = 0; i < 5; ++i) {
        runner.SetPosition(runner.Position() + glm::vec3(0, 0, 0.1f));
        Step();
    }
    EXPECT_EQ(system->World().Stats().dynamicDrawn, 1);
    // Two frames more than the rest limit, so the check does not depend on the exact frame in
    // which the key goes back.
    Step(RenderSystem::kRestFrames + 2);
    EXPECT_EQ(system->World().Stats().dynamicDrawn, 0);
    // Leaving a chunk and returning to it must neither lose a key nor add it twice.
    EXPECT_EQ(system->World().Count(), 400);

    keys[1]->Owner().SetActive(false);
    Step();
    EXPECT_EQ(system->World().Count(), 399);
}

TEST_F(RenderSystemTest, SettingsLayersAndExtrasReachTheFrame) {
    MeshRenderer& podium = Key({2, 0, 4}, false);
    SceneObject& look = SceneObject::Create("Look");
    auto& settings = look.AddComponent<RenderSettings>();
    settings.fogStart = 5;
    settings.outlineLayer = 9;
    Step();
    EXPECT_FLOAT_EQ(system->LastFrame().environment.fogStart, 5);
    // Adds one for each call in the outline pass, since a true comparison counts as 1.
    auto outlined = [&] {
        int n = 0;
        for (const DrawCall& c : system->LastFrame().Calls()) n += c.pass == DrawPass::Outline;
        return n;
    };
    EXPECT_EQ(outlined(), 0);
    podium.Owner().SetLayer(9);  // as a visibility controller would
    Step();
    EXPECT_EQ(outlined(), 1);

    SceneObject& label = SceneObject::Create("Label");
    label.GetTransform().SetPosition({2, 1.5f, 4});
    label.AddComponent<WorldText>().text = "AB";
    label.AddComponent<BlobShadow>();
    auto& trail = label.AddComponent<RibbonRenderer>();
    label.AddComponent<SpriteRenderer>().size = {0.5f, 0.5f};
    Step();
    int sprites = 0;
    // A call may have no material, so the pointer is tested before its shader name is read.
    for (const DrawCall& c : system->LastFrame().Calls()) sprites += c.material && c.material->shaderName == "Sprite";
    EXPECT_EQ(sprites, 1);
    // The label has not moved yet, so its trail has no strip to draw and adds nothing to this
    // count.
    const int before = system->DrawCalls();
    // Ten moves of 0.3 carry the label from x = 2 to x = 5, giving the trail new points while the
    // label stays in view.
    for (int i = 0; i < 10; ++i) {
        label.GetTransform().SetPosition(label.GetTransform().Position() + glm::vec3(0.3f, 0, 0));
        Step();
    }
    EXPECT_GT(trail.PointCount(), 2);
    EXPECT_EQ(system->DrawCalls(), before + 1);  // the trail's strip
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0);

    // Everything that draws is found as one class, with its box in the world.
    std::vector<Drawable*> drawables = label.GetComponents<Drawable>();
    EXPECT_EQ(drawables.size(), 3u);  // text, trail and sprite; the shadow is the system's
    // The distance is squared, and 1.0 squared is 1.0, so each box must come within one unit of
    // the label.
    for (Drawable* d : drawables) EXPECT_LT(d->WorldBounds().SqrDistance(label.GetTransform().Position()), 1.0f);
    EXPECT_TRUE(podium.WorldBounds().Contains(glm::vec3(2, 0.1f, 4)));

    // Debug lines last their real seconds; a box is twelve of them, in one call.
    system->DrawDebugBox({2, 0, 4}, {1, 1, 1}, Color::Green(), 0.05f);
    Step();
    EXPECT_EQ(system->LastFrame().Lines().size(), 12u);
    Step(4);
    EXPECT_EQ(system->LastFrame().Lines().size(), 0u);
}

// Direct draws queued from a frame drawer come back whenever the frame is
// built again (a screenshot rebuilds it after the frame's extras were dropped).
TEST_F(RenderSystemTest, FrameDrawersDrawAtEveryBuildUntilTheyLeave) {
    // Counts its calls and queues one mesh, so a frame's instance count shows whether the drawer
    // took part exactly once.
    struct Drawer : IFrameDrawer {
        void DrawFrame(RenderWorld& world) override {
            ++calls;
            world.DrawMesh(*mesh, *material, glm::mat4(1.0f));
        }
        Mesh* mesh = nullptr;
        Material* material = nullptr;
        int calls = 0;
    } drawer;
    drawer.mesh = mesh.get();
    drawer.material = &material;
    // The system keeps a reference to the drawer, as the growing count shows. A local one must
    // therefore be removed before it goes out of scope.
    system->AddFrameDrawer(drawer);
    Step();
    EXPECT_EQ(system->LastFrame().Instances().size(), 1u);
    // A direct rebuild without a new runtime frame calls the drawer again but still gives one
    // instance: the new frame replaces the old one instead of adding to it.
    system->BuildFrame();
    EXPECT_EQ(system->LastFrame().Instances().size(), 1u);
    EXPECT_EQ(drawer.calls, 2);
    system->RemoveFrameDrawer(drawer);
    Step();
    EXPECT_EQ(system->LastFrame().Instances().size(), 0u);
    EXPECT_EQ(drawer.calls, 2);
}

TEST_F(RenderSystemTest, CameraPointsUseTheTargetSize) {
    system->SetHeadlessSize({400, 200});
    // The camera looks straight at this point, so it must land at half of 400 x 200.
    glm::vec3 s = camera->WorldToScreenPoint({2, 0, 4});
    EXPECT_NEAR(s.x, 200, 0.5f);
    EXPECT_NEAR(s.y, 100, 0.5f);
    SceneObject& other = SceneObject::Create("Other");
    other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);  // the tagged one wins
    // With the tagged camera disabled, an untagged one takes its place. Once that one is inactive
    // too, Main returns null and the frame has no draw calls, not even for the sky.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), other.GetComponent<Camera>());
    other.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Step();
    EXPECT_EQ(system->DrawCalls(), 0);
}

TEST_F(RenderSystemTest, MeshesAndMaterialsLoadFromContent) {
    Content content(CLACKRUN_SOURCE_DIR "/content");
    auto* key = content.Load<Mesh>("models/Keycap");
    auto* body = content.Load<Material>("materials/KeycapBody");
    auto* letters = content.Load<Material>("materials/KeycapLetter");
    ASSERT_TRUE(key && body && letters);
    // The mesh must be built before its triangles and bounds are read.
    key->EnsureBuilt();
    EXPECT_GT(key->TriangleCount(), 50);
    EXPECT_NEAR(key->GetBounds().Size().y, 0.28f, 1e-4f);
    // Prepare comes before the checks because they look at properties and textures tied to the
    // shader.
    letters->Prepare();
    EXPECT_TRUE(letters->HasProperty("_LetterArray") && letters->HasProperty("_LetterIndex"));
    EXPECT_TRUE(letters->properties.textures.count("_LetterArray"));
    EXPECT_GE(letters->properties.textures.at("_LetterArray")->Layers(), 26);
    // Every model and material in the content folder loads and validates.
    std::vector<std::string> problems;
    // Failures are collected and not asserted one at a time, so a broken asset does not hide the
    // ones after it.
    for (const std::string& path : content.AssetPaths()) {
        if (!path.starts_with("models/") && !path.starts_with("materials/")) continue;
        if (path.starts_with("models/figures/")) continue;  // figure descriptions belong to animation
        Asset* asset = content.LoadAsset(path);
        if (!asset) {
            problems.push_back(path);
            continue;
        }
        ValidationReport report;
        asset->DescribedType()->Validate(*asset, report);
        for (auto& e : report.errors) problems.push_back(path + ": " + e);
    }
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace clackrun
