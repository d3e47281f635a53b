#include "library/core/TransformExtension.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/scene/SceneFixture.h"
#include "library/core/GameExtensions.h"

namespace clackrun::testing {

class TransformExtensionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        runtime->CreateScene("Test");
    }
    Transform& Make(const std::string& name, Transform* parent = nullptr, const std::string& tag = "Untagged") {
        SceneObject& o = SceneObject::Create(name, parent);
        o.SetTag(tag);
        return o.GetTransform();
    }
    static std::vector<std::string> Names(const std::vector<Transform*>& list) {
        std::vector<std::string> out;
        for (Transform* t : list) out.push_back(t->Owner().Name());
        return out;
    }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformExtensionTest, SortLaysChildrenOutFromTheFirstTheMiddleOrTheLast) {
    Transform& row = Make("Row");
    for (int i = 0; i < 4; ++i) Make("c", &row).SetLocalPosition({9, 9, 9});
    struct Case {
        SortAnchor mode;
        std::vector<float> xs;
    };
    for (const Case& c : std::vector<Case>{{SortAnchor::First, {0, 2, 4, 6}},
                                           {SortAnchor::Middle, {-3, -1, 1, 3}},
                                           {SortAnchor::Last, {-6, -4, -2, 0}}}) {
        SortExtension::SortChildByX(row, c.mode, 2);
        for (size_t i = 0; i < 4; ++i) {
            ExpectNear(row.GetChild(i).LocalPosition(), {c.xs[i], 9, 9});
        }
    }
    ObjectsSort& sort = row.Owner().AddComponent<ObjectsSort>();
    sort.sortByZ = true;
    sort.distanceBetweenZ = 1;
    sort.sortMode = SortAnchor::Middle;
    sort.Sort();
    ExpectNear(row.GetChild(0).LocalPosition(), {-6, 9, -1.5f});  // x untouched: not asked for
}

TEST_F(TransformExtensionTest, SearchesGoBreadthFirstForOneAndDepthFirstForAll) {
    // Root: A (A1: Door, DoorFrame (Door)), Door, DoorLeft
    Transform& root = Make("Root");
    Transform& a = Make("A", &root);
    Transform& a1 = Make("A1", &a);
    Make("Door", &a1, "Key");
    Transform& frame = Make("DoorFrame", &a);
    Make("Door", &frame);
    Make("Door", &root, "Key");
    Make("DoorLeft", &root);

    // The direct child wins over the earlier grandchild.
    Transform* door = TransformExtension::FindObjectByName(root, "Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Parent(), &root);
    EXPECT_EQ(TransformExtension::FindObjectByName(root, "Root"), nullptr);  // never itself
    EXPECT_EQ(TransformExtension::FindObjectByNameContain(root, "Frame"), &frame);
    EXPECT_EQ(TransformExtension::FindObjectWithTag(root, "Key"), door);

    EXPECT_EQ(Names(TransformExtension::FindObjectsByName(root, "Door")),
              (std::vector<std::string>{"Door", "Door", "Door"}));
    EXPECT_EQ(TransformExtension::FindObjectsByName(root, "Door")[0]->Parent(), &a1);  // below A before A's siblings
    EXPECT_EQ(Names(TransformExtension::FindObjectsByNameContain(root, "Door")),
              (std::vector<std::string>{"Door", "DoorFrame", "Door", "Door", "DoorLeft"}));
    EXPECT_EQ(Names(TransformExtension::FindObjectsByNameContain(root, {"Door"}, {"Frame"})),
              (std::vector<std::string>{"Door", "Door", "Door", "DoorLeft"}));
    EXPECT_EQ(Names(TransformExtension::FindTransformsWithTag(root, "Key")),
              (std::vector<std::string>{"Door", "Door"}));

    a.Owner().SetActive(false);
    EXPECT_EQ(Names(TransformExtension::ActiveChilds(root)), (std::vector<std::string>{"Door", "DoorLeft"}));
    EXPECT_EQ(TransformExtension::ChildsQueue(root).front(), &a);
}

TEST_F(TransformExtensionTest, RangeFiltersKeepOrExcludeTheirBoundsAsStated) {
    Transform& root = Make("Root");
    std::vector<Transform*> list;
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) {
        list.push_back(&Make("p", &root));
        list.back()->SetPosition({x, 0, 0});
    }
    EXPECT_EQ(TransformExtension::InRange(list, {0, 0, 0}, 1, 4), (std::vector<Transform*>{list[1], list[2]}));
    EXPECT_EQ(TransformExtension::OutRange(list, {0, 0, 0}, 3), (std::vector<Transform*>{list[3]}));
    EXPECT_TRUE(TransformExtension::IsInRange(*list[1], {0, 0, 0}, 2));
    EXPECT_FALSE(TransformExtension::IsInRange(*list[2], {0, 0, 0}, 2));
    EXPECT_EQ(TransformExtension::Nearest(list, {2.4f, 5, 0}), list[1]);
    EXPECT_EQ(TransformExtension::Furthest(list, {2.5f, 0, 0}), list[0]);  // a tie goes to the earliest
    EXPECT_EQ(TransformExtension::Nearest(std::vector<Transform*>{}, {0, 0, 0}), nullptr);
}

TEST_F(TransformExtensionTest, CoordinateSettersKeepTheOtherTwoAsRead) {
    Transform& parent = Make("Parent");
    parent.SetLocalScale({2, 2, 2});
    Transform& t = Make("T", &parent);
    t.SetLocalPosition({1, 2, 3});
    TransformExtension::SetPositionY(t, 10);
    ExpectNear(t.Position(), {2, 10, 6});
    ExpectNear(t.LocalPosition(), {1, 5, 3});

    t.SetEulerAngles({0, 30, 10});
    TransformExtension::SetEulerAngleX(t, 40);
    ExpectNear(t.EulerAngles(), {40, 30, 10});
    // A pitch beyond 90 reads back as the equivalent triple, which the next setter keeps.
    TransformExtension::SetLocalEulerAngleX(t, 120);
    Vec3 read = t.LocalEulerAngles();
    ExpectNear(read, {60, 210, 190});
    TransformExtension::SetLocalEulerAngleZ(t, 0);
    ExpectNear(t.LocalEulerAngles(), {60, 210, 0});

    Transform& other = Make("Other");
    TransformExtension::Copy(other, t);
    ExpectNear(other.Position(), t.Position());
    ExpectNear(other.LocalScale(), {1, 1, 1});
    TransformExtension::ResetLocalSize(t);
    ExpectNear(t.LocalPosition(), {0, 0, 0});
    ExpectNear(t.LocalEulerAngles(), {0, 0, 0});

    Transform& target = Make("Target");
    target.SetPosition(other.Position() + Vec3(-5, 40, 0));  // the height is dropped
    TransformExtension::CharacterLook(other, target);
    ExpectNear(other.Forward(), {-1, 0, 0});
}

TEST_F(TransformExtensionTest, PolylinesAreResampledByDistanceOrCount) {
    std::vector<Vec3> line{{0, 0, 0}, {10, 0, 0}};
    auto split = Vector3Extension::SplitByDistance(line, 3, true);
    ASSERT_EQ(split.size(), 5u);
    for (size_t i = 0; i < 4; ++i) ExpectNear(split[i], {3.0f * static_cast<float>(i), 0, 0});
    ExpectNear(split[4], {10, 0, 0});
    EXPECT_EQ(Vector3Extension::SplitByDistance(line, 3, false).size(), 4u);
    EXPECT_TRUE(Vector3Extension::SplitByDistance(line, 0, true).empty());

    std::vector<Vec3> bend{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    EXPECT_FLOAT_EQ(Vector3Extension::TotalDistance(bend), 8);
    auto three = Vector3Extension::SplitByCount(bend, 3);
    ASSERT_EQ(three.size(), 3u);
    ExpectNear(three[1], {4, 0, 0});
    ExpectNear(three[2], {4, 0, 4});
    EXPECT_EQ(Vector3Extension::SplitByCount(bend, 1).size(), 2u);  // first and last only
    EXPECT_TRUE(Vector3Extension::SplitByCount(bend, 0).empty());
}

TEST_F(TransformExtensionTest, SmallGeometry) {
    EXPECT_TRUE(Vector3Extension::IsInRect({0.9f, -0.9f, 0.9f}, {0, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(Vector3Extension::IsInRect({1, 0, 0}, {0, 0, 0}, {1, 1, 1}));
    ExpectNear(Vector3Extension::ClosestPointOnLineSegment({-3, 1, 0}, {0, 0, 0}, {2, 0, 0}), {0, 0, 0});
    ExpectNear(Vector3Extension::ClosestPointOnLineSegment({5, 1, 0}, {0, 0, 0}, {2, 0, 0}), {2, 0, 0});
    ExpectNear(Vector3Extension::ClosestPointOnLineSegment({1, 1, 0}, {0, 0, 0}, {2, 0, 0}), {1, 0, 0});
    ExpectNear(Vector3Extension::ClosestPointOnLineSegment({1, 1, 0}, {3, 3, 3}, {3, 3, 3}), {3, 3, 3});
    ExpectNear(Vector3Extension::GetProjectionPoint({2, 5, 0}, {0, 0, 3}, {1, 1, 1}), {1, 1, 0});
    ExpectNear(Vector3Extension::GetProjectionPoint({2, 5, 0}, {0, 0, 0.001f}, {1, 1, 1}), {1, 1, 1});
    ExpectNear(Vector3Extension::Round({0.125f, 2.5f, -1.375f}, 2), {0.12f, 2.5f, -1.38f});
    EXPECT_FLOAT_EQ(Vector3Extension::DistanceXZ({0, 7, 0}, {3, -2, 4}), 5);
    EXPECT_NEAR(Vector3Extension::GetRightZAngle(Vec3{0, 1, 0}), 90, 1e-3);

    EdgeCollider2D& edge = SceneObject::Create("Edge").AddComponent<EdgeCollider2D>();
    edge.points = {{0, 0}, {3, 4}, {3, 5}};
    auto points = Vector3Extension::ToPoints(edge);
    ASSERT_EQ(points.size(), 3u);
    ExpectNear(points[1], {3, 4, 0});
    EXPECT_FLOAT_EQ(GameExtensions::GetTotalSquareMagnitude(edge), 26) << "squared lengths summed, not lengths";

    auto cone = Vector3Extension::GetConeDirections({0, 0, 1}, 45, 2);
    ASSERT_EQ(cone.size(), 4u);
    ExpectNear(cone[1], cone[3]);
    ExpectNear(cone[2], {0, 0, 1});

    Vec3 v{9, 9, 9};
    EXPECT_TRUE(Vector3Extension::StringToVector3("(1.5, -2, 3)", v));
    ExpectNear(v, {1.5f, -2, 3});
    EXPECT_FALSE(Vector3Extension::StringToVector3("(1, 2)", v));
    ExpectNear(v, {1.5f, -2, 3});
}

TEST_F(TransformExtensionTest, RandomPointsStayInTheirBoxOrOnTheirCircle) {
    Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        Vec3 p = Vector3Extension::GetRandomInRange({1, 2, 3}, 0.5f, 2, 0);
        EXPECT_LE(std::fabs(p.x - 1), 0.5f);
        EXPECT_LE(std::fabs(p.y - 2), 2.0f);
        EXPECT_EQ(p.z, 3);  // a range of 0 keeps the coordinate
        Vec3 c = Vector3Extension::GetRandomInCircle({1, 5, 1}, 2);
        EXPECT_EQ(c.y, 5);
        EXPECT_NEAR(Vector3Extension::DistanceXZ(c, {1, 5, 1}), 2, 1e-4);
    }
}

}  // namespace clackrun::testing
