/*
 * Checks where a bot point sends its visitors, where on the navigation mesh a visit lands, and
 * which points the static registries hold. The points come from the BotTest fixture's Point
 * helper, and a group is filled by scanning children parented under its object. Links, areas and
 * types are set straight on public fields, so a test steers a point by writing a field and then
 * calling the getter that reads it. Failures are expected as std::logic_error, in places with the
 * exact message.
 */
#include "bots/core/BotPointGroup.h"

#include <stdexcept>

#include "BotFixture.h"

namespace clackrun {
namespace {

using testing::BotTest;

class BotPointTest : public BotTest {};

TEST_F(BotPointTest, MissingLinksAreSkippedWithTheFirstGapLeadingToTheNextPresentPoint) {
    BotPoint& from = Point("From", {0, 0, 0});
    BotPoint& a = Point("A", {2, 0, 0});
    BotPoint& b = Point("B", {4, 0, 0});
    // The list is gap, A, gap, B. A gap that is drawn falls back to A, even the one at index 2
    // that stands right before B.
    from.nextMovePoints = {Ref<BotPoint>(), Ref<BotPoint>(a), Ref<BotPoint>(), Ref<BotPoint>(b)};
    int picksOfA = 0;
    constexpr int kDraws = 800;
    for (int i = 0; i < kDraws; ++i) picksOfA += &from.GetNextMovePoint() == &a ? 1 : 0;
    // Three of the four equally likely picks land on A.
    EXPECT_GT(picksOfA, kDraws * 0.65);
    // About 600 of the 800 draws should hit A, with a standard deviation near 12, so the limits
    // 520 and 680 leave ample room for chance. If the second gap led to B, or gaps were dropped
    // before drawing, the count would be near 400 and fail.
    EXPECT_LT(picksOfA, kDraws * 0.85);

    // A list holding nothing but gaps counts as having no link, although it is not empty.
    from.nextWinPoints = {Ref<BotPoint>(), Ref<BotPoint>()};
    EXPECT_FALSE(from.HasNextWinPoint());
    try {
        from.GetNextWinPoint();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "BotPoint 'From' has no valid Next Win Points.");
    }
    // This list was never filled, so an empty list throws just as one made of gaps does.
    EXPECT_THROW(from.GetNextTreadmillPoint(), std::logic_error);
}

TEST_F(BotPointTest, VisitsLandOnTheMeshInsideTheAreaOrFail) {
    BotPoint& box = Point("Box", {3, 0.4f, 3});
    box.areaShape = BotPointAreaShape::Box;
    // A box of zero size leaves only its centre, so x and z must stay at 3 while the height drops
    // from 0.4 to the mesh near 0.
    box.randomBoxSize = {0, 0};
    for (int i = 0; i < 5; ++i) {
        glm::vec3 p = box.GetPosition();
        EXPECT_NEAR(p.x, 3, 1e-3);
        EXPECT_NEAR(p.z, 3, 1e-3);
        EXPECT_NEAR(p.y, 0, 0.15);
    }
    // The size is the full width and depth: 4 by 2 allows offsets of 2 along x and 1 along z.
    // Candidates are not yet projected, so they keep the point's own height.
    box.randomBoxSize = {4, 2};
    for (int i = 0; i < 20; ++i) {
        glm::vec3 p = box.GetRandomCandidatePosition();
        EXPECT_LE(std::abs(p.x - 3), 2.0f);
        EXPECT_LE(std::abs(p.z - 3), 1.0f);
        EXPECT_FLOAT_EQ(p.y, 0.4f);
    }
    BotPoint& ring = Point("Ring", {-3, 0, 0});
    ring.randomRadius = 1.5f;
    for (int i = 0; i < 20; ++i) EXPECT_LE(glm::distance(ring.GetRandomCandidatePosition(), ring.Position()), 1.5f);

    // Six units up, the projection finds no mesh, and the visit must throw instead of returning a
    // place in the air.
    BotPoint& high = Point("High", {0, 6, 0});
    try {
        high.GetPosition();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "BotPoint 'High' is not close enough to the NavMesh.");
    }
}

TEST_F(BotPointTest, RegistriesFollowEnablingAndTheTypeAtThatMoment) {
    BotPoint& entry = Point("Entry", {0, 0, 0}, BotPointType::Entry, 2);
    BotPoint& move = Point("Move", {1, 0, 0});
    EXPECT_EQ(BotPoint::ActivePoints(), (std::vector<BotPoint*>{&entry, &move}));
    EXPECT_EQ(BotPoint::ActiveEntryPoints(), std::vector<BotPoint*>{&entry});
    EXPECT_EQ(entry.SpawnCount(), 2);
    EXPECT_EQ(move.SpawnCount(), 0);

    move.pointType = BotPointType::Entry;  // kept out until enabled again
    EXPECT_EQ(BotPoint::ActiveEntryPoints().size(), 1u);
    // Disabling takes the point out of both registries at once, without a frame in between.
    entry.Owner().SetActive(false);
    EXPECT_TRUE(BotPoint::ActiveEntryPoints().empty());
    EXPECT_EQ(BotPoint::ActivePoints(), std::vector<BotPoint*>{&move});
    // Switching off and on registers the point anew, and only now is its changed type read.
    move.Owner().SetActive(false);
    move.Owner().SetActive(true);
    EXPECT_EQ(BotPoint::ActiveEntryPoints(), std::vector<BotPoint*>{&move});
}

TEST_F(BotPointTest, GroupScansSortsAndCleansItsLists) {
    SceneObject& root = SceneObject::Create("Route");
    BotPointGroup& group = root.AddComponent<BotPointGroup>();
    auto child = [&](const char* name, BotPointType type, const char* id) {
        BotPoint& p = Point(name, {0, 0, 0}, type);
        p.pointId = id;
        p.Owner().GetTransform().SetParent(&root.GetTransform());
        return &p;
    };
    // M2 is created before M1, so the expected order can come only from sorting. The key joins the
    // id, or the name when the id is empty, with the name; capital letters sort before small ones.
    BotPoint* m2 = child("M2", BotPointType::Move, "b");
    BotPoint* m1 = child("M1", BotPointType::Move, "");
    BotPoint* w = child("W", BotPointType::Win, "");
    BotPoint* e = child("E", BotPointType::Entry, "");
    child("T", BotPointType::Treadmill, "")->Owner().SetActive(false);  // inactive ones count too
    group.ScanChildPointsByType();
    EXPECT_EQ(group.movePoints, (std::vector<Ref<BotPoint>>{m1, m2}));  // "M1_M1" < "b_M2"
    EXPECT_EQ(group.winPoints, std::vector<Ref<BotPoint>>{w});
    EXPECT_EQ(group.entryPoints, std::vector<Ref<BotPoint>>{e});
    EXPECT_EQ(group.treadmillPoints.size(), 1u);
    EXPECT_EQ(group.TotalSpawnCount(), 1);
    EXPECT_TRUE(group.HasSpawnEntry());

    // Keeping the first M2 instead of the last would give M2, M1, so the expected order tells the
    // two apart.
    group.movePoints = {m2, Ref<BotPoint>(), m1, m2};
    group.RemoveEmptyAndDuplicatePoints();
    EXPECT_EQ(group.movePoints, (std::vector<Ref<BotPoint>>{m1, m2}));  // the last occurrence stays

    EXPECT_THROW(group.GetNextMovePoint(nullptr), std::logic_error);
    group.movePoints.clear();
    EXPECT_THROW(group.GetFirstMovePoint(), std::logic_error);
}

}  // namespace
}  // namespace clackrun
