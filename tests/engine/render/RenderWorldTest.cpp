/*
 * Checks how RenderWorld turns objects into a DrawList, using only counts, meshes, depths and
 * instances, with no GL context. Objects added to the world are grouped into square chunks whose
 * instance data is cached; BuildDrawList picks the visible chunks, chooses a detail level and
 * merges equal mesh and material pairs into instanced calls. Meshes and text drawn directly last
 * until EndFrame. Two further tests cover the CameraView conversions between world and screen, and
 * how a Material follows its shader.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace clackrun {
namespace {

class RenderWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
        near_ = MeshBuilder::Keycap();
        KeycapShape coarse;
        // One segment per corner and bevel makes the distant mesh cheaper than near_, which lets
        // tests tell the two levels apart by triangle count.
        coarse.cornerSegments = coarse.bevelSegments = 1;
        far_ = MeshBuilder::Keycap(coarse);
        camera.position = {0, 6, -6};
        camera.LookAt({0, 0, 6});
        // The sky would add a draw call of its own, and the tests compare exact counts.
        world.environment.drawSky = false;
    }
    // A floor of side x side keys, 0.55 m apart, starting at the origin.
    void Floor(int side, const Material& material, float nearDistance = 1e30f) {
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) {
                Renderable r;
                // Each level has the distance up to which it is used, from near to far. With the
                // default of 1e30 the first level covers everything, and the empty third level is
                // unused.
                r.levels = {DetailLevel{near_.get(), nearDistance}, DetailLevel{far_.get(), 1e30f}, DetailLevel{}};
                r.material = &material;
                r.isStatic = true;
                r.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(x * 0.55f, 0, z * 0.55f));
                r.letter = static_cast<float>((x + z) % 26);
                world.Add(r);
            }
    }
    // EndFrame is not called here, so meshes queued with DrawMesh are still there at the next
    // Build.
    DrawList& Build() {
        world.BuildDrawList(camera, list);
        return list;
    }

    std::unique_ptr<Mesh> near_, far_;
    Material keys{"Standard"};
    RenderWorld world;
    CameraView camera;
    DrawList list;
};

TEST_F(RenderWorldTest, IdenticalKeysShareInstancedCalls) {
    // 1,000 keys fit one call; 3,000 need three of at most 1,023.
    struct Case {
        int side;
        int calls;
    };
    // 31 x 31 is 961 instances, under the limit of 1,023. 55 x 55 is 3,025, which splits into
    // 1,023 + 1,023 + 979.
    for (Case c : {Case{31, 1}, Case{55, 3}}) {
        RenderWorld fresh;
        fresh.environment.drawSky = false;
        for (int i = 0; i < c.side * c.side; ++i) {
            Renderable r;
            r.SetMesh(near_.get());
            r.material = &keys;
            r.isStatic = true;
            // All inside one chunk, in front of the camera.
            r.matrix = glm::translate(glm::mat4(1.0f), glm::vec3((i % c.side) * 0.2f, 0, 4 + (i / c.side) * 0.2f));
            fresh.Add(r);
        }
        camera.position = {5, 30, -20};
        camera.LookAt({5, 0, 8});
        fresh.BuildDrawList(camera, list);
        EXPECT_EQ(list.DrawCallCount(), c.calls) << c.side;
        for (const DrawCall& call : list.Calls()) EXPECT_LE(call.instanceCount, DrawList::kMaxInstances);
        // The total is computed in 64 bits so that the product of triangles and keys cannot
        // overflow an int.
        EXPECT_EQ(list.TriangleCount(), int64_t{near_->TriangleCount()} * c.side * c.side);
    }
}

TEST_F(RenderWorldTest, ChunksOutsideTheViewAreNotDrawn) {
    Floor(100, keys);  // 55 m square, 4 m chunks
    camera.position = {2, 3, -4};
    camera.LookAt({2, 0, 6});
    camera.farClip = 30;
    Build();
    const RenderWorldStats& stats = world.Stats();
    // The last key stands at 99 * 0.55 = 54.45, in the fourteenth chunk of 4 m, so the floor has
    // 14 x 14 = 196 chunks.
    EXPECT_EQ(stats.chunks, 196);
    EXPECT_GT(stats.visibleChunks, 0);
    EXPECT_LT(stats.visibleChunks, stats.chunks / 2);
    int64_t everything = int64_t{near_->TriangleCount()} * 100 * 100;
    EXPECT_LT(list.TriangleCount(), everything / 2);

    // Turned round, the camera sees none of it.
    camera.LookAt({2, 0, -20});
    Build();
    EXPECT_EQ(world.Stats().visibleChunks, 0);
    EXPECT_EQ(list.DrawCallCount(), 0);
}

TEST_F(RenderWorldTest, LargeFloorCostsWhatIsVisible) {
    // The game's view over 10,000 and then 100,000 keys: the same visible keys,
    // the same few calls, and a second frame rebuilds no cache.
    std::vector<int64_t> triangles;
    for (int side : {100, 316}) {
        RenderWorld floor;
        // From the camera at x = 27, z = 18, a reach of 25 ends at x = 52 and z = 43. Both floors
        // extend past that, the smaller one to 54.45, so the visible keys are the same.
        floor.drawDistance = 25;
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) {
                Renderable r;
                r.levels = {DetailLevel{near_.get(), 4}, DetailLevel{far_.get(), 1e30f}, DetailLevel{}};
                r.material = &keys;
                r.isStatic = true;
                r.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(x * 0.55f, 0, z * 0.55f));
                floor.Add(r);
            }
        camera.position = {27, 4, 18};
        camera.LookAt({27, 0, 30});
        floor.BuildDrawList(camera, list);
        const int rebuilt = floor.Stats().rebuiltChunks;
        // The larger floor has 44 x 44 = 1,936 chunks, so this limit fails if distant ones are
        // built. The smaller floor has 196 in all.
        EXPECT_LE(rebuilt, 256);  // only chunks near the camera were ever looked at
        floor.BuildDrawList(camera, list);
        EXPECT_EQ(floor.Stats().rebuiltChunks, rebuilt);
        EXPECT_LE(list.DrawCallCount(), 30);
        triangles.push_back(list.TriangleCount());
    }
    EXPECT_EQ(triangles[0], triangles[1]);
}

TEST_F(RenderWorldTest, DistantChunksUseTheCheaperLevel) {
    Floor(60, keys, 12);
    Build();
    // Any mesh other than near_ counts as far. That works because the floor uses just two meshes
    // and the sky is off.
    int nearTriangles = 0, farTriangles = 0;
    for (const DrawCall& call : list.Calls())
        (call.mesh == near_.get() ? nearTriangles : farTriangles) += call.mesh->TriangleCount() * call.instanceCount;
    EXPECT_GT(nearTriangles, 0);
    EXPECT_GT(farTriangles, 0);
    // A higher detail bias keeps the detailed mesh farther out.
    camera.detailBias = 10;
    Build();
    for (const DrawCall& call : list.Calls()) EXPECT_EQ(call.mesh, near_.get());
}

TEST_F(RenderWorldTest, MovingOneKeyRebuildsOnlyItsChunk) {
    Floor(64, keys);
    Build();
    const int rebuilt = world.Stats().rebuiltChunks;
    // The last key is at 63 * 0.55 = 34.65, in the ninth chunk along each side. The first Build
    // fills all 9 x 9 = 81 chunks.
    EXPECT_EQ(rebuilt, 81);
    Build();
    EXPECT_EQ(world.Stats().rebuiltChunks, rebuilt);  // nothing changed, nothing rebuilt

    // A copy, so the old matrix stays at hand while the world's own entry is changed.
    Renderable moved = *world.Get(1);
    world.SetMatrix(1, glm::translate(moved.matrix, glm::vec3(0, -0.08f, 0)));
    Build();
    EXPECT_EQ(world.Stats().rebuiltChunks, rebuilt + 1);

    // Across a chunk border it leaves one chunk and joins another.
    world.SetMatrix(1, glm::translate(glm::mat4(1.0f), glm::vec3(20, 0, 0)));
    Build();
    EXPECT_EQ(world.Stats().rebuiltChunks, rebuilt + 3);
    world.Remove(1);
    EXPECT_EQ(world.Count(), 64 * 64 - 1);
}

TEST_F(RenderWorldTest, PassesOrderOpaqueNearFirstAndBlendedFarFirst) {
    auto quad = MeshBuilder::Quad();
    Material solidA("Standard"), solidB("Standard");
    Material glass("Transparent");
    Material single("Standard");
    // Without instancing, the two quads using this material must remain separate calls at depths 4
    // and 5.
    single.instancing = false;
    camera.position = {0, 0, 0};
    // The identity rotation, with w given first, looks along +z from the origin, so a quad's depth
    // is simply its z.
    camera.rotation = glm::quat(1, 0, 0, 0);
    auto at = [](float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, z)); };
    world.DrawMesh(*quad, glass, at(3));
    world.DrawMesh(*quad, glass, at(9));
    world.DrawMesh(*quad, glass, at(6));
    world.DrawMesh(*quad, solidA, at(8));
    world.DrawMesh(*quad, solidB, at(2));
    world.DrawMesh(*quad, single, at(4));
    world.DrawMesh(*quad, single, at(5));
    world.outlineLayers = 1u << 8;
    // The only quad on the outlined layer, so exactly one outline call is expected, at depth 7.
    world.DrawMesh(*quad, solidA, at(7), glm::vec4(1.0f), 8);
    Build();

    std::vector<std::pair<DrawPass, float>> order;
    for (const DrawCall& c : list.Calls()) order.emplace_back(c.pass, c.depth);
    // solidA and solidB have the same settings but are different objects, so their quads do not
    // share a call. Merged, they would appear as one call at depth 2.
    const std::vector<std::pair<DrawPass, float>> expected = {
        {DrawPass::Opaque, 2},  {DrawPass::Opaque, 4},
        {DrawPass::Opaque, 5},  {DrawPass::Opaque, 7},  // solidA's two instances share a call at its nearer depth
        {DrawPass::Outline, 7}, {DrawPass::Transparent, 9},
    };
    // The loop below indexes both lists together, so a difference in length has to end the test
    // first.
    ASSERT_EQ(order.size(), expected.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].first, expected[i].first) << i;
        EXPECT_NEAR(order[i].second, expected[i].second, 1e-4f) << i;
    }
    EXPECT_EQ(list.Calls()[3].instanceCount, 2u);
    // The blended quads share one call whose instances still go far to near.
    const DrawCall& blended = list.Calls().back();
    ASSERT_EQ(blended.instanceCount, 3u);
    std::vector<float> depths;
    // firstInstance is the call's offset into the instance array shared by the whole list. Column
    // 3 of a model matrix holds the position, so its z is the quad's depth.
    for (uint32_t i = 0; i < 3; ++i) depths.push_back(list.Instances()[blended.firstInstance + i].model[3].z);
    EXPECT_EQ(depths, (std::vector<float>{9, 6, 3}));
}

TEST_F(RenderWorldTest, ExtrasLastOneFrame) {
    // The space in the text draws nothing, which leaves three glyphs.
    world.DrawText("GO 1", {0, 1, 5}, 0.5f);
    world.DrawBlobShadow({0, 0, 5}, 0.5f);
    world.DrawLine({0, 0, 5}, {1, 0, 5}, glm::vec4(1.0f));
    Build();
    // Three glyphs share one call; the shadow and the lines one each.
    EXPECT_EQ(list.DrawCallCount(), 3);
    world.EndFrame();
    Build();
    EXPECT_EQ(list.DrawCallCount(), 0);
}

TEST(CameraView, ScreenPointsAndRaysRoundTrip) {
    CameraView cam;
    cam.targetSize = {800, 600};
    cam.position = {1, 2, -5};
    cam.LookAt({0, 0, 3});
    const glm::vec3 points[] = {{0, 0, 3}, {2, 1, 0}, {-3, 4, 10}};
    for (glm::vec3 p : points) {
        // The z of the screen point carries the depth. ScreenToWorldPoint needs it to get back to
        // one point, while the ray uses only x and y.
        glm::vec3 s = cam.WorldToScreenPoint(p);
        Ray ray = cam.ScreenPointToRay(glm::vec2(s));
        // Projects the point onto the ray. GetPoint(t) is then the closest place on the ray, so
        // the distance to p is how far the ray misses it.
        float t = glm::dot(p - ray.origin, ray.direction);
        EXPECT_LT(glm::distance(ray.GetPoint(t), p), 1e-3f);
        EXPECT_LT(glm::distance(cam.ScreenToWorldPoint(s), p), 1e-3f);
    }
    // Lower-left origin: the looked-at point is the middle, above it is higher on screen.
    glm::vec3 middle = cam.WorldToScreenPoint({0, 0, 3});
    EXPECT_NEAR(middle.x, 400, 1e-2f);
    EXPECT_NEAR(middle.y, 300, 1e-2f);
    EXPECT_GT(cam.WorldToScreenPoint(glm::vec3(0, 0, 3) + cam.Up()).y, 300);
    EXPECT_GT(cam.WorldToScreenPoint(glm::vec3(0, 0, 3) + cam.Right()).x, 400);
    // A viewport on the right half shifts the pixels, not the ray.
    cam.viewport = {0.5f, 0, 0.5f, 1};
    // The viewport starts at pixel 400 and is 400 wide, so its middle is at 400 + 200 = 600.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 3}).x, 600, 1e-2f);
}

TEST(Material, PropertiesFollowTheShader) {
    Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
    Material letters("QZL/KeyCap/Letter Instanced");
    EXPECT_TRUE(letters.HasProperty("_LetterArray"));
    EXPECT_TRUE(letters.HasProperty("_LetterIndex"));
    Material flow("Game/VFX/World Flow Indicator");
    for (const char* p : {"_MainTex", "_Color", "_Opacity", "_TileCount", "_FlowOffset", "_EdgeSoftness"})
        EXPECT_TRUE(flow.HasProperty(p)) << p;
    EXPECT_TRUE(flow.IsTransparent());
    Material standard("Standard");
    EXPECT_FALSE(standard.HasProperty("_LetterIndex"));

    std::string error;
    auto m = Material::FromDescription(R"({"shader": "Standard", "properties": {"_Color": [1, 0, 0]}})", &error);
    ASSERT_TRUE(m) << error;
    // The description gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(m->MainColor(), glm::vec4(1, 0, 0, 1));
    LogCapture log;
    // A property the shader does not have makes the whole description fail: the result is null and
    // the error names the property. The unknown shader below is refused in the same way.
    EXPECT_FALSE(Material::FromDescription(R"({"shader": "Standard", "properties": {"_Nope": 1}})", &error));
    EXPECT_NE(error.find("_Nope"), std::string::npos);
    EXPECT_FALSE(Material::FromDescription(R"({"shader": "No Such Shader"})", &error));
}

}  // namespace
}  // namespace clackrun
