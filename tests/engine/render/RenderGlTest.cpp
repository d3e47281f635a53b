#include "engine/host/Window.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace clackrun {
namespace {

constexpr int kWidth = 320, kHeight = 240;

// One offscreen context for the whole suite: making one costs tens of milliseconds.
class RenderGl : public testing::Test {
protected:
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
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "no context";
        camera.targetSize = {kWidth, kHeight};
        camera.position = {0, 3, -8};
        camera.LookAt({0, 0.5f, 0});
    }

    glm::ivec4 PixelAt(int x, int y) {
        std::vector<uint8_t> p = renderer_->ReadPixels(x, y, 1, 1);
        return {p[0], p[1], p[2], p[3]};
    }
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
    r.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 0));
    world.Add(r);
    world.environment.fog = false;
    DrawWorld();

    glm::ivec4 centre = PixelAt(kWidth / 2, kHeight / 2);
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
    camera.position = {0, 0.5f, -8};
    camera.LookAt({0, 0.5f, 0});
    DrawWorld();
    glm::ivec4 c = PixelAt(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.g, 60);
    EXPECT_GT(c.b, 60);
}

TEST_F(RenderGl, ModelDrawnIntoTextureAndScreenshotWritten) {
    auto ball = MeshBuilder::Sphere(0.8f);
    Material yellow("Unlit");
    yellow.SetColor({1, 0.9f, 0, 1});
    world.DrawMesh(*ball, yellow, glm::mat4(1.0f));
    world.environment.drawSky = false;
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
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
}  // namespace clackrun
