#include "keycap/grid/KeyCapChunkRenderer.h"

#include "KeyCapGridFixture.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace clackrun::testing {
namespace {

using KeyCapChunkRendererTest = KeyCapGridTest;

std::vector<int> ChunkSizes(const KeyCapChunkRenderer& r) {
    std::vector<int> out;
    for (auto& c : r.Chunks()) out.push_back(static_cast<int>(c.CellIndices.size()));
    return out;
}

TEST_F(KeyCapChunkRendererTest, ChunksAreKeyedByFloorDivisionInFirstCellOrder) {
    KeyCapChunkRenderer& r = Grid(Row(-17, 34));  // columns -17..16
    EXPECT_EQ(ChunkSizes(r), (std::vector<int>{1, 16, 16, 1}));
    EXPECT_EQ(r.Chunks()[0].CellIndices, std::vector<int>{0});
    EXPECT_EQ(r.Chunks()[1].CellIndices.front(), 1);  // column -16 opens chunk -1
    // A box grows from the first centre, spacing wide, to hold every centre.
    const Bounds& b = r.Chunks()[1].Bounds;
    EXPECT_EQ(b.Min(), Vec3(-16.5f, -0.5f, -0.5f));
    EXPECT_EQ(b.Max(), Vec3(-1, 0.5f, 0.5f));

    // A new bake is picked up by the frame loop through the version.
    KeyCapBakedData& data = *r.bakedData;
    data.SetCells({1, 1}, Row(0, 3));
    Step();
    EXPECT_EQ(ChunkSizes(r), std::vector<int>{3});
    data.Clear();
    Step();
    EXPECT_TRUE(r.Chunks().empty());
}

TEST_F(KeyCapChunkRendererTest, ChunksAreNearMidOrCulledByDistanceToTheirBox) {
    // One cell a chunk; the boxes start 0, 12, 19.5, 35 and 35.5 m from the target.
    std::vector<KeyCapCellData> cells;
    for (float x : {0.0f, 12.5f, 20.0f, 35.5f, 36.0f})
        cells.emplace_back(KeyCapCoord{static_cast<int>(cells.size()), 0}, glm::vec3(x, 0, 0), Math::kIdentity, 0, 0,
                           0);
    KeyCapChunkRenderer& r = Grid(cells, 1, 12, 35);
    Step();
    EXPECT_EQ(r.NearChunkCount, 2);  // exactly at the near distance is near
    EXPECT_EQ(r.MidChunkCount, 2);   // exactly at the cull distance is drawn
    EXPECT_EQ(r.CulledChunkCount, 1);
    EXPECT_EQ(r.NearInstanceCount, 2);
    EXPECT_EQ(r.FarInstanceCount, 2);
    EXPECT_EQ(r.DrawCallCount(), 2 * 2 + 2);  // near: body and letters; mid: body only
    // The far body has fewer triangles than the near one, and mid chunks have no letters.
    int64_t triangles = 0;
    for (const DrawCall& call : render->LastFrame().Calls())
        if (call.mesh != nullptr) triangles += static_cast<int64_t>(call.mesh->TriangleCount()) * call.instanceCount;
    EXPECT_EQ(triangles, 2 * (nearMesh->TriangleCount() + plate->TriangleCount()) + 2 * farMesh->TriangleCount());

    // Moving the detail target moves the rings.
    SceneObject& target = SceneObject::Create("Target");
    target.GetTransform().SetPosition({36, 0, 0});
    r.detailTarget = target.GetTransform();
    Step();
    EXPECT_EQ(r.NearChunkCount, 2);
    EXPECT_EQ(r.MidChunkCount, 2);
    EXPECT_EQ(r.CulledChunkCount, 1);
}

TEST_F(KeyCapChunkRendererTest, LongRunsSplitAtTheInstanceLimitAndMissingMaterialsDrawNothing) {
    // 40 x 40 cells in one chunk: 1,500 on body 0 and 100 on a body the renderer lacks.
    std::vector<KeyCapCellData> cells;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            cells.emplace_back(KeyCapCoord{x, y}, glm::vec3(x, 0, y) * 0.1f, Math::kIdentity,
                               cells.size() < 1500 ? 0 : 7, x % 26, 0);
    KeyCapChunkRenderer& r = Grid(cells, 64, 50, 60);
    Step();
    ASSERT_EQ(r.Chunks().size(), 1u);
    EXPECT_EQ(r.NearInstanceCount, 1600);  // counted, drawn or not
    EXPECT_EQ(r.DrawCallCount(), 2 + 2);   // bodies 1023 + 477, letters 1023 + 577
    EXPECT_EQ(render->LastFrame().Instances().size(), 1500u + 1600u);
    for (const DrawCall& call : render->LastFrame().Calls()) EXPECT_LE(call.instanceCount, DrawList::kMaxInstances);

    // An empty slot draws nothing either.
    r.bodyMaterials[0].Reset();
    Step();
    EXPECT_EQ(r.DrawCallCount(), 2);
    EXPECT_EQ(render->LastFrame().Instances().size(), 1600u);
}

TEST_F(KeyCapChunkRendererTest, LettersCarryTheirLayerAndQuarterTurn) {
    std::vector<KeyCapCellData> cells = {KeyCapCellData({0, 0}, {0, 0, 0}, Math::kIdentity, 0, 4, 0),
                                         KeyCapCellData({1, 0}, {1, 0, 0}, Math::kIdentity, 0, 25, 1)};
    Grid(cells);
    Step();
    std::vector<InstanceData> plates;
    for (const DrawCall& call : render->LastFrame().Calls())
        if (call.mesh == plate.get())
            for (uint32_t i = 0; i < call.instanceCount; ++i)
                plates.push_back(render->LastFrame().Instances()[call.firstInstance + i]);
    ASSERT_EQ(plates.size(), 2u);
    std::sort(plates.begin(), plates.end(), [](auto& a, auto& b) { return a.Letter() < b.Letter(); });
    EXPECT_EQ(plates[0].Letter(), 4);
    EXPECT_EQ(plates[1].Letter(), 25);
    // A quarter turn about up: the plate's x axis points along -z.
    EXPECT_NEAR(plates[1].model[0].z, -1, 1e-5f);
    // The plate sits on top of the lifted body: the lift puts the body's base on the cell.
    EXPECT_NEAR(plates[0].model[3].y, 0.3f + source->GroundLift(), 1e-5f);
    EXPECT_GE(source->GroundLift(), 0);
}

TEST_F(KeyCapChunkRendererTest, PressedCellsSinkAtPressSpeedAndTurnBackAtReleaseSpeed) {
    KeyCapChunkRenderer& r = Grid(Row(0, 2));
    r.SetCellPressed(0, true);
    r.Tick(0.05f);
    EXPECT_NEAR(r.PressAmount(0), 0.6f, 1e-5f);  // 12 a second
    r.SetCellPressed(0, false);                  // let go before the bottom
    r.Tick(0.05f);
    EXPECT_NEAR(r.PressAmount(0), 0.1f, 1e-5f);  // 10 a second back up
    r.Tick(0.05f);
    EXPECT_EQ(r.PressAmount(0), 0);
    r.Tick(0.2f);
    r.SetCellPressedImmediate(1, true);
    EXPECT_EQ(r.PressAmount(1), 1);
    // The pressed cell's body is drawn the press depth lower (the second frame
    // draws only its own: the direct ticks above queued draws too).
    Step(2);
    std::vector<float> heights;
    for (const DrawCall& call : render->LastFrame().Calls())
        if (call.mesh == nearMesh.get())
            for (uint32_t i = 0; i < call.instanceCount; ++i)
                heights.push_back(render->LastFrame().Instances()[call.firstInstance + i].model[3].y);
    std::sort(heights.begin(), heights.end());
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_NEAR(heights[1] - heights[0], source->PressDepth(), 1e-5f);
    r.ReleaseAllPressed();
    r.Tick(1);
    EXPECT_EQ(r.PressAmount(1), 0);
}

TEST_F(KeyCapChunkRendererTest, FrustumCullingNeedsACamera) {
    std::vector<KeyCapCellData> cells = {KeyCapCellData({0, -10}, {0, 0, -10}, Math::kIdentity, 0, 0, 0)};
    KeyCapChunkRenderer& r = Grid(cells, 16, 5, 30);
    ASSERT_TRUE(r.useCameraFrustumCulling);
    Step();
    EXPECT_EQ(r.MidChunkCount, 1);  // no camera: no frustum test
    SceneObject& eye = SceneObject::Create("Eye");
    auto& camera = eye.AddComponent<Camera>();  // at the origin, looking along +z, away from the cell
    r.ApplyRuntimePolicy(nullptr, &camera, 5, 30, true, KeyCapShadowCasting::Off, true);
    Step();
    EXPECT_EQ(r.CulledChunkCount, 1);
    r.ApplyRuntimePolicy(nullptr, &camera, 5, 30, false, KeyCapShadowCasting::Off, true);
    Step();
    EXPECT_EQ(r.MidChunkCount, 1);
}

TEST_F(KeyCapChunkRendererTest, ConfigureClampsAndComplainsAboutALetterMaterialWithoutTheLetterProperties) {
    KeyCapChunkRenderer& r = Grid(Row(0, 1));
    EXPECT_TRUE(Errors().empty());
    Material plain("Standard");
    r.Configure(r.bakedData.Get(), &Source(), {}, &plain, 0, -3, -5, nullptr, false);
    EXPECT_EQ(r.chunkSize, 1);
    EXPECT_EQ(r.nearDistance, 0);
    EXPECT_EQ(r.cullDistance, 0);
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"[KeyCapGridVisualRenderer] Letter Material must use shader "
                                       "'QZL/KeyCap/Letter Instanced' and contain _LetterArray/_LetterIndex."});
    r.SetRuntimeLodPolicy(20, 10, false, true);
    EXPECT_EQ(r.CaptureVisualPolicy().FullDetailRadius, 20);
    EXPECT_EQ(r.CaptureVisualPolicy().SurfaceRadius, 20);
}

}  // namespace
}  // namespace clackrun::testing
