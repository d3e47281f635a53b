#include "engine/navigation/NavMeshQuery.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavTestWorld.h"

#include <gtest/gtest.h>

namespace clackrun {
namespace {

using navtest::BakeWorld;

class NavMeshQueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mesh = BakeWorld(); }
    static void TearDownTestSuite() { mesh.reset(); }
    void SetUp() override { ASSERT_TRUE(mesh); }

    static inline std::shared_ptr<NavMesh> mesh;
    NavMeshQuery query{mesh};
};

TEST_F(NavMeshQueryTest, BakesTheFloorPlatformIslandAndLink) {
    EXPECT_GT(mesh->TileCount(), 1);
    EXPECT_GT(mesh->PolygonCount(), 0);
    EXPECT_EQ(mesh->LinkCount(), 1);
    // The agent's radius is kept off every edge; the hole stays open.
    EXPECT_FALSE(query.SamplePosition({0, 0, 0}, 1.0f));
    auto edge = query.SamplePosition({0, 0, 0}, 4.0f);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->distance, 2.4f, 0.25f);
    EXPECT_TRUE(query.SamplePosition({17, 2, 0}, 0.1f));
    EXPECT_TRUE(query.SamplePosition({0, 0, 16}, 0.1f));
}

TEST_F(NavMeshQueryTest, PathsGoAroundTheHoleOverTheLinkAndStopShortOfTheIsland) {
    NavPath around = query.FindPath({-5, 0, 0}, {5, 0, 0});
    EXPECT_EQ(around.status, NavPathStatus::Complete);
    ASSERT_GE(around.corners.size(), 3u);
    EXPECT_GT(around.Length(), 10.5f);
    EXPECT_NEAR(around.corners.back().x, 5, 1e-3);

    NavPath up = query.FindPath({-5, 0, 0}, {17, 2, 0});
    EXPECT_EQ(up.status, NavPathStatus::Complete);
    EXPECT_NEAR(up.corners.back().y, 2, 0.15f);

    // The link runs one way only.
    NavPath down = query.FindPath({17, 2, 0}, {-5, 0, 0});
    EXPECT_EQ(down.status, NavPathStatus::Partial);

    NavPath island = query.FindPath({0, 0, -5}, {0, 0, 16});
    EXPECT_EQ(island.status, NavPathStatus::Partial);
    ASSERT_FALSE(island.corners.empty());
    EXPECT_LT(island.corners.back().z, 10);  // ends on the floor's far edge

    EXPECT_EQ(query.FindPath({-5, 0, 0}, {50, 0, 50}).status, NavPathStatus::Invalid);
    EXPECT_TRUE(query.FindPath({-5, 0, 0}, {50, 0, 50}).corners.empty());
}

TEST_F(NavMeshQueryTest, DestinationsDropStraightDownUpToThreeMetres) {
    struct Case {
        glm::vec3 point;
        bool lands;
        glm::vec3 at;  // where it lands
    } cases[] = {
        {{5, 2.9f, 5}, true, {5, 0, 5}},      // high above the floor
        {{5, -0.3f, 5}, true, {5, 0, 5}},     // a little under it
        {{5, 3.2f, 5}, false, {}},            // too high
        {{17, 4.5f, 1}, true, {17, 2, 1}},    // above the platform, which wins over the floor far below
        {{10.1f, 1, 5}, true, {9.6f, 0, 5}},  // just off the edge: the nearest point within reach
        {{12, 1.0f, 0}, false, {}},           // over the gap, out of reach of both sides
    };
    for (const Case& c : cases) {
        auto hit = query.ProjectDestination(c.point);
        ASSERT_EQ(bool(hit), c.lands) << c.point.x << "," << c.point.y << "," << c.point.z;
        if (hit) {
            EXPECT_LT(glm::distance(hit->position, c.at), 0.15f) << c.point.x << "," << c.point.y;
        }
    }
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheHoleEdge) {
    NavRaycastHit hit = query.Raycast({-6, 0, 0}, {6, 0, 0});
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -2.4f, 0.25f);
    EXPECT_NEAR(hit.normal.x, -1, 0.05f);
    EXPECT_NEAR(hit.distance, 3.6f, 0.25f);

    NavRaycastHit clear = query.Raycast({-6, 0, -6}, {6, 0, -6});
    EXPECT_FALSE(clear.hit);
    EXPECT_NEAR(clear.position.x, 6, 1e-4);

    EXPECT_TRUE(query.Raycast({50, 0, 50}, {51, 0, 50}).hit);  // starts off the mesh
}

TEST_F(NavMeshQueryTest, RandomPointsRepeatWithTheirSourceAndLieOnTheMesh) {
    auto source = [](uint32_t seed) {
        return [state = seed]() mutable {
            state = state * 1664525u + 1013904223u;
            return float(state >> 8) / float(1u << 24);
        };
    };
    auto a = source(1), b = source(1);
    for (int i = 0; i < 20; ++i) {
        auto p = query.FindRandomPoint(a);
        auto q = query.FindRandomPoint(b);
        ASSERT_TRUE(p && q);
        EXPECT_EQ(*p, *q);
        auto onMesh = query.SamplePosition(*p, 0.2f);
        ASSERT_TRUE(onMesh);
        EXPECT_LT(onMesh->distance, 0.05f);
    }
    // Only the first area: every polygon here is walkable, so nothing changes;
    // an area that is nowhere gives nothing.
    EXPECT_FALSE(query.FindRandomPoint(source(2), 1u << kNavAreaJump));
}

TEST_F(NavMeshQueryTest, SurvivesARoundTripThroughBytes) {
    std::vector<uint8_t> bytes = mesh->ToBytes();
    std::shared_ptr<NavMesh> copy = NavMesh::FromBytes(bytes);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->PolygonCount(), mesh->PolygonCount());
    EXPECT_EQ(copy->LinkCount(), 1);
    NavMeshQuery again(copy);
    EXPECT_EQ(again.FindPath({-5, 0, 0}, {17, 2, 0}).corners, query.FindPath({-5, 0, 0}, {17, 2, 0}).corners);

    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(NavMesh::FromBytes(bytes));
    EXPECT_FALSE(NavMesh::FromBytes(std::vector<uint8_t>{'n', 'o', 'p', 'e'}));
}

TEST(NavMeshBuilder, RefusesGeometryWithNothingToWalkOn) {
    LogCapture log;
    NavGeometry wall;
    wall.AddBox(glm::mat4(1), {0, 5, 0}, {10, 10, 0.2f});  // too thin to stand on
    EXPECT_FALSE(NavMeshBuilder::Bake(wall, navtest::WorldSettings()));
    EXPECT_FALSE(NavMeshBuilder::Bake(NavGeometry{}, navtest::WorldSettings()));
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(NavMeshBuilder, UpFacingTrianglesOfMirroredShapesStayWalkable) {
    NavGeometry g;
    glm::mat4 mirror = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
    g.AddBox(mirror, {0, -0.25f, 0}, {10, 0.5f, 10});
    auto mesh = NavMeshBuilder::Bake(g, navtest::WorldSettings());
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(NavMeshQuery(mesh).SamplePosition({0, 0, 0}, 0.1f));
}

// The course bake must stay cheap enough to run at load: monotone regions and
// tiles bound the work by the course's area. Timing lives in the benchmark; here
// the work is counted.
TEST(NavMeshBuilder, BakesALongCourseInBoundedWork) {
    NavGeometry course = navtest::CourseGeometry();
    NavBakeStats stats;
    auto mesh = NavMeshBuilder::Bake(course, NavBakeSettings{}, {}, &stats);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(stats.tiles, 8);              // 1 x 8 tiles of 51.2 m
    EXPECT_LT(stats.cells, 8 * 330 * 330);  // the tiles and their borders, no more
    EXPECT_LT(stats.polygons, 1000);
    EXPECT_LT(stats.regions, 200);
    // Tiles bake on several threads; the mesh must not depend on how many.
    NavBakeSettings oneThread;
    oneThread.threads = 1;
    auto serial = NavMeshBuilder::Bake(course, oneThread);
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->ToBytes(), mesh->ToBytes());
    // The key gaps are closed and every stage step is climbed.
    NavMeshQuery query(mesh);
    NavPath run = query.FindPath({0, 0, 1}, {0, 2.1f, 399});
    EXPECT_EQ(run.status, NavPathStatus::Complete);
    EXPECT_LT(run.Length(), 410);
}

}  // namespace
}  // namespace clackrun
