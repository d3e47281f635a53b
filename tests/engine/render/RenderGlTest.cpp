/*
 * Draws small scenes with a real GL renderer into an offscreen window and checks the resulting
 * pixels. Most tests fill a RenderWorld, let it turn the camera's view into a DrawList, and hand
 * that list to the Renderer; the overlay test fills the list by hand. The window and the renderer
 * are shared by the suite, while the world, camera and list belong to the fixture and so start
 * fresh for each test. Pixels are read back after a draw, with y counted from the bottom row.
 */
#include "engine/core/Log.h"
#include "engine/host/Window.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <fstream>

namespace clackrun {
namespace {

constexpr int kWidth = 320, kHeight = 240;

// One offscreen context for the whole suite: making one costs tens of milliseconds.
class RenderGl : public testing::Test {
protected:
    // The statics are raw pointers, so ownership is released into them here and TearDownTestSuite
    // deletes both. The window comes first because it brings the context. A failed assertion
    // returns early and leaves renderer_ null, which SetUp looks for.
    static void SetUpTestSuite() {
        Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
        WindowSettings settings;
        settings.offscreen = true;
        settings.size = {kWidth, kHeight};
        std::string error;
        window_ = Window::Create(settings, &error).release();
        ASSERT_TRUE(window_) << error;
        renderer_ = Renderer::Create(&error).release();
        ASSERT_TRUE(renderer_) << error;
    }
    // Reverse order of creation: the renderer goes while the window and its context still exist.
    // Deleting a null pointer does nothing, so this also works after a half-finished setup.
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override {
        // The skip returns from SetUp and the test body does not run, so the null renderer is not
        // used.
        if (!renderer_) GTEST_SKIP() << "no context";
        camera.targetSize = {kWidth, kHeight};
        camera.position = {0, 3, -8};
        camera.LookAt({0, 0.5f, 0});
    }

    // The bytes are widened to ints, so tests can calculate with them and failure messages print
    // numbers instead of characters. The pixel must lie inside the target.
    glm::ivec4 PixelAt(int x, int y) {
        std::vector<uint8_t> p = renderer_->ReadPixels(x, y, 1, 1);
        return {p[0], p[1], p[2], p[3]};
    }
    // EndFrame comes after the draw because it drops what was queued for one frame, such as
    // DrawMesh calls. Objects passed to Add stay, so a second DrawWorld shows them again, while
    // meshes must be queued anew.
    void DrawWorld() {
        world.BuildDrawList(camera, list);
        renderer_->Draw(list, kWidth, kHeight);
        world.EndFrame();
    }

    static inline Window* window_ = nullptr;
    static inline Renderer* renderer_ = nullptr;
    RenderWorld world;
    CameraView camera;
    DrawList list;
};

TEST_F(RenderGl, ObjectAtCentreAndSkyAtTop) {
    auto box = MeshBuilder::Box({2, 2, 2});
    Material red("Standard");
    red.SetColor({0.9f, 0.1f, 0.1f, 1});
    Renderable r;
    r.SetMesh(box.get());
    r.material = &red;
    // The box is centred on the point the fixture's camera looks at, so the middle pixel must show
    // it.
    r.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 0));
    world.Add(r);
    world.environment.fog = false;
    DrawWorld();

    glm::ivec4 centre = PixelAt(kWidth / 2, kHeight / 2);
    // The ratios are loose to leave room for lighting: the material's red is nine times its green,
    // and only a factor of two is asked for.
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, centre.r / 2);
    EXPECT_LT(centre.b, centre.r / 2);
    // The top row shows the sky's upper colour: blue above green above red.
    glm::ivec4 top = PixelAt(kWidth / 2, kHeight - 2);
    EXPECT_GT(top.b, top.g);
    EXPECT_GT(top.g, top.r);
    EXPECT_GT(top.b, 200);
}

TEST_F(RenderGl, BlendedObjectTintsWhatIsBehindIt) {
    auto plane = MeshBuilder::Box({1.5f, 1.5f, 0.05f});
    Material green("Unlit");
    green.SetColor({0, 1, 0, 1});
    Material glass("Transparent");
    // Half alpha over solid green should give about half green and half blue, near 128 of 255
    // each. The limits of 60 fail if either panel is missing from the mix.
    glass.SetColor({0, 0, 1, 0.5f});
    glass.depthWrite = false;
    Renderable back;
    back.SetMesh(plane.get());
    back.material = &green;
    back.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 2));
    Renderable front = back;
    front.material = &glass;
    front.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, -1));
    // Added front first: the pass must still draw the far one first.
    world.Add(front);
    world.Add(back);
    world.environment.fog = false;
    world.environment.rimStrength = 0;
    // Level with both panels, the view ray through the middle pixel passes through them in turn, 7
    // and then 10 units away.
    camera.position = {0, 0.5f, -8};
    camera.LookAt({0, 0.5f, 0});
    DrawWorld();
    glm::ivec4 c = PixelAt(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.g, 60);
    EXPECT_GT(c.b, 60);
}

TEST_F(RenderGl, OutlineLayerGetsARim) {
    auto ball = MeshBuilder::Sphere(1.0f, 24, 48);
    Material red("Unlit");
    red.SetColor({1, 0, 0, 1});
    camera.position = {0, 0, -6};
    camera.LookAt({0, 0, 0});
    // With no sky and a black background, a pure red ball leaves the rim as the one source of
    // green.
    world.environment.drawSky = false;
    camera.clearColor = {0, 0, 0, 1};
    world.environment.outlineWidth = 0.1f;
    // The mask has one bit per layer: bit 8 selects layer 8, the last argument of the first
    // DrawMesh below.
    world.outlineLayers = 1u << 8;
    // Just outside the ball's silhouette, at the middle row.
    int edge = static_cast<int>(camera.WorldToScreenPoint({1.04f, 0, 0}).x) + 1;
    world.DrawMesh(*ball, red, glm::mat4(1.0f), glm::vec4(1.0f), 8);
    DrawWorld();
    glm::ivec4 rim = PixelAt(edge, kHeight / 2);
    EXPECT_GT(rim.g, 200) << rim.r << "," << rim.g << "," << rim.b;
    EXPECT_GT(PixelAt(kWidth / 2, kHeight / 2).r, 200);
    world.DrawMesh(*ball, red, glm::mat4(1.0f));  // layer 0: no rim
    DrawWorld();
    EXPECT_LT(PixelAt(edge, kHeight / 2).g, 30);
}

TEST_F(RenderGl, OverlayDrawsOverTheWorldInsideItsClip) {
    // A 2 x 1 texture: red on the left, green on the right.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    // The leading 7 is the id by which the first batch picks this texture. The second batch names
    // 0, which no texture here has.
    const OverlayTexture textures[] = {{7, 2, 1, 1, texels}};
    // Colours are packed with red in the lowest byte: 0x80ff0000 is alpha 0x80, blue 0xff, green 0
    // and red 0.
    const uint32_t white = 0xffffffff, halfBlue = 0x80ff0000;
    // Two quads in pixels from the lower left: a textured one over the middle,
    // a half-transparent blue one clipped to the lower left 40 x 40.
    const OverlayVertex vertices[] = {
        {{100, 80}, {0.25f, 0.5f}, white}, {{100, 160}, {0.25f, 0.5f}, white}, {{220, 160}, {0.75f, 0.5f}, white},
        {{220, 80}, {0.75f, 0.5f}, white}, {{0, 0}, {0, 0}, halfBlue},         {{0, 100}, {0, 0}, halfBlue},
        {{100, 100}, {0, 0}, halfBlue},    {{100, 0}, {0, 0}, halfBlue},
    };
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    // The last two numbers are the first index and the index count, so 6, 6 takes the second half
    // of the index array. The flag after the rectangle says whether the clip applies.
    const OverlayBatch batches[] = {{7, {}, false, 0, 6}, {0, {0, 0, 40, 40}, true, 6, 6}};
    // No RenderWorld builds this list, so the test takes the steps itself: clear, set the camera
    // and environment, add the overlay, then Finish before the list is counted or drawn.
    list.Clear();
    list.camera = camera;
    list.environment.drawSky = false;
    list.camera.clearColor = {0, 0, 0, 1};
    list.AddOverlay({vertices, indices, batches, textures});
    list.Finish();
    EXPECT_EQ(list.DrawCallCount(), 2);
    renderer_->Draw(list, kWidth, kHeight);
    // The texture coordinate runs from 0.25 at x = 100 to 0.75 at x = 220, the centres of the two
    // texels. At x = 110 it is about 0.29, so even a smoothly filtered texture is still over 90%
    // red there.
    glm::ivec4 left = PixelAt(110, 120), right = PixelAt(210, 120);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.g, 60);
    EXPECT_GT(right.g, 200);
    EXPECT_LT(right.r, 60);
    // Pixel (60, 60) lies in the blue quad but outside its clip, so the black background must
    // remain. Inside the clip, alpha 128 of 255 over black gives a blue of 128.
    glm::ivec4 inside = PixelAt(20, 20), outside = PixelAt(60, 60);
    EXPECT_NEAR(inside.b, 128, 12);
    EXPECT_EQ(outside.b, 0);
}

TEST_F(RenderGl, ModelDrawnIntoTextureAndScreenshotWritten) {
    auto ball = MeshBuilder::Sphere(0.8f);
    Material yellow("Unlit");
    yellow.SetColor({1, 0.9f, 0, 1});
    world.DrawMesh(*ball, yellow, glm::mat4(1.0f));
    world.environment.drawSky = false;
    // Keep this equal to the size given to DrawToTexture, so that the camera's proportions fit the
    // picture. The clear colour below has alpha 0, which makes the background transparent.
    camera.targetSize = {64, 64};
    camera.clearColor = {0, 0, 0, 0};
    camera.position = {0, 0, -3};
    camera.LookAt({0, 0, 0});
    world.BuildDrawList(camera, list);
    auto icon = renderer_->DrawToTexture(list, 64, 64);
    ASSERT_TRUE(icon);
    const uint8_t* middle = icon->Pixel(32, 32);
    EXPECT_GT(middle[0], 200);
    EXPECT_EQ(icon->Pixel(1, 1)[3], 0);  // clear outside the model, for an icon

    std::string path = testing::TempDir() + "clackrun_icon.png";
    ASSERT_TRUE(Renderer::WritePng(path, 64, 64, icon->pixels.data()));
    std::ifstream png(path, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG file starts with one non-letter byte followed by the letters PNG, hence the offset of
    // one. If nothing could be read, the zeroed buffer makes the comparison fail.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
}  // namespace clackrun

namespace clackrun {
namespace {

// The game's look in one picture: a keycap floor with letters, a runner with its
// shadow and trail, the tutorial arrow, an outlined podium and a floating label.
// Every shader must compile and the picture is left for people to look at.
TEST_F(RenderGl, ShowcaseSceneDrawsWithoutErrors) {
    // Capturing starts before the first mesh or material is made, so errors logged during setup
    // count too.
    LogCapture log;
    constexpr int kW = 960, kH = 540;
    WindowSettings settings;
    KeycapShape shape;
    shape.size = {0.5f, 0.26f, 0.5f};
    auto keycap = MeshBuilder::Keycap(shape);
    Material keys("Standard");
    keys.properties.SetTexture("_LetterArray", RenderWorld::Letters());
    keys.properties.SetColor("_LetterColor", {0.15f, 0.12f, 0.25f, 1});
    const glm::vec4 palette[] = {{1.0f, 0.42f, 0.55f, 1}, {1.0f, 0.78f, 0.25f, 1}, {0.35f, 0.8f, 1.0f, 1},
                                 {0.55f, 0.9f, 0.45f, 1}, {0.75f, 0.55f, 1.0f, 1}, {0.98f, 0.96f, 0.92f, 1}};
    uint32_t seed = 7;
    // A fixed seed and wrapping unsigned arithmetic give the same picture on each run. The lowest
    // bits of such a generator repeat quickly (the very lowest just alternates), so the callers
    // drop eight bits before taking the remainder.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    // 48 rows of 24 keys. A spacing of 0.55 against a key width of 0.5 leaves gaps of 0.05, and
    // the key at x = 0, z = 2 is lowered by 0.08 to look pressed.
    for (int z = -8; z < 40; ++z)
        for (int x = -12; x < 12; ++x) {
            Renderable r;
            // Renderables hold plain pointers to their mesh and material, so these locals must
            // stay alive until the picture has been drawn.
            r.SetMesh(keycap.get());
            r.material = &keys;
            r.isStatic = true;
            float press = (x == 0 && z == 2) ? -0.08f : 0.0f;
            r.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(x * 0.55f, press, z * 0.55f));
            r.color = palette[(next() >> 8) % 6];
            r.letter = static_cast<float>((next() >> 8) % 26);
            world.Add(r);
        }
    auto body = MeshBuilder::Capsule(0.3f, 1.2f);
    Material player("Standard");
    player.SetColor({1.0f, 0.55f, 0.15f, 1});
    Renderable runner;
    runner.SetMesh(body.get());
    runner.material = &player;
    runner.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.9f, 2));
    world.Add(runner);
    // The shadow's height of 0.26 equals the keycap height in shape.size, which puts it level with
    // the tops of the keys.
    world.DrawBlobShadow({0, 0.26f, 2}, 0.55f, 0.6f);

    auto pedestal = MeshBuilder::Cylinder(0.8f, 0.5f, 32);
    Material gold("Standard");
    gold.SetColor({1.0f, 0.8f, 0.2f, 1});
    Renderable podium;
    podium.SetMesh(pedestal.get());
    podium.material = &gold;
    podium.layer = 8;
    podium.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(2.5f, 0.5f, 7));
    world.Add(podium);
    world.outlineLayers = 1u << 8;
    world.DrawText("WINS x2", {2.5f, 1.6f, 7}, 0.35f, {1, 1, 1, 1});

    Ribbon trail;
    trail.startWidth = 0.35f;
    trail.startColor = {0.4f, 0.9f, 1.0f, 0.9f};
    trail.endColor = {0.9f, 0.4f, 1.0f, 0};
    trail.lifetime = 1;
    // Twenty-one samples 0.05 s apart cover times 0 to 1, while z goes from -1 to 2, where the
    // runner stands. BuildMesh is then asked for time 1.0, when the first sample has just reached
    // the lifetime.
    for (int i = 0; i <= 20; ++i) trail.Update({std::sin(i * 0.3f) * 0.6f, 0.5f, 2 - 3.0f + i * 0.15f}, i * 0.05);
    Mesh trailMesh;
    trail.BuildMesh(trailMesh, {0, 3.2f, -4}, 1.0);
    Material trailMaterial("Ribbon");
    trailMaterial.doubleSided = true;
    trailMaterial.depthWrite = false;
    world.DrawMesh(trailMesh, trailMaterial, glm::mat4(1.0f));

    auto arrow = MeshBuilder::Plane({4, 1.2f});
    Material flow("Game/VFX/World Flow Indicator");
    flow.depthWrite = false;
    world.DrawMesh(*arrow, flow,
                   glm::translate(glm::mat4(1.0f), glm::vec3(-1.9f, 0.3f, 5)) *
                       glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    world.DrawSprite(nullptr, {-1.5f, 1.2f, 4}, {0.4f, 0.4f}, {1, 1, 0.4f, 0.9f});
    // A row of letter plates drawn the way a chunked floor draws them: one instanced call.
    auto plate = MeshBuilder::Plane({0.4f, 0.4f});
    Material letterMaterial("QZL/KeyCap/Letter Instanced");
    letterMaterial.properties.SetTexture("_LetterArray", RenderWorld::Letters());
    letterMaterial.SetColor({1, 1, 1, 1});
    std::vector<InstanceData> plates;
    // The first number of the last vector is the plate's letter index, here 0 to 5.
    for (int i = 0; i < 6; ++i)
        plates.push_back({glm::translate(glm::mat4(1.0f), glm::vec3(-3.5f + i * 0.5f, 0.6f, 6)), glm::vec4(1.0f),
                          glm::vec4(static_cast<float>(i), 0, 0, 0)});
    world.DrawMeshInstanced(*plate, letterMaterial, plates.data(), plates.size());

    camera.targetSize = {kW, kH};
    camera.position = {0.8f, 3.6f, -3.0f};
    camera.LookAt({0, 0.4f, 4});
    world.BuildDrawList(camera, list);
    {
        auto picture = renderer_->DrawToTexture(list, kW, kH);
        ASSERT_TRUE(picture);
        // Every fourth byte from index 3 is a pixel's alpha. Setting it to 255 keeps the saved
        // picture opaque wherever clearing or blending left a lower value.
        for (size_t i = 3; i < picture->pixels.size(); i += 4) picture->pixels[i] = 255;
        Renderer::WritePng(testing::TempDir() + "clackrun_showcase.png", kW, kH, picture->pixels.data());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // A floor of 1,152 keys and a few props stays within a handful of calls.
    EXPECT_LE(list.DrawCallCount(), 15);
}

}  // namespace
}  // namespace clackrun
