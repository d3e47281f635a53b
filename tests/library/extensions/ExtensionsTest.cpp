/*
 * Checks the extension helpers for numbers, transforms, layers, canvas rectangles, touches, gizmo
 * lines and navigation paths. The number tests call pure functions, while the others build small
 * scenes, or a baked navigation world, and compare results that can be worked out by hand. Several
 * helpers read a static current object (input, navigation, screen size, gizmo sink), which a test
 * installs first and takes away or restores afterwards.
 */
#include <gtest/gtest.h>

#include "../../engine/navigation/NavTestWorld.h"
#include "../core/LibraryFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "library/extensions/CameraExtension.h"
#include "library/extensions/CanvasUIExtension.h"
#include "library/extensions/ComponentExtension.h"
#include "library/extensions/GizmosExtension.h"
#include "library/extensions/NavmeshExtension.h"
#include "library/extensions/NumberExtension.h"

namespace clackrun::testing {
namespace {

TEST(NumberExtension, AnglesSizesAndRanges) {
    // The sign tells the shorter way round from source to other: 10 to 350 is 20 degrees down, so
    // -1, and 0 to 181 is 179 degrees down, also -1. Exactly opposite angles have no shorter way
    // and go by plain order, so 0 to 180 gives 1 and 180 to 0 gives -1.
    struct Angle {
        float source, other;
        int sign;
    } angles[] = {{10, 350, -1}, {350, 10, 1}, {0, 180, 1}, {180, 0, -1}, {90, 90, 0}, {0, 181, -1}};
    for (const Angle& a : angles) {
        EXPECT_EQ(NumberExtension::CompareAngle(a.source, a.other), a.sign) << a.source << " -> " << a.other;
    }
    EXPECT_EQ(NumberExtension::GetMbSize(0), 0);
    // Sizes round up to whole units of 1048576 bytes: one byte already counts as 1, and one byte
    // past a full unit makes 2.
    EXPECT_EQ(NumberExtension::GetMbSize(1), 1);
    EXPECT_EQ(NumberExtension::GetMbSize(1048576), 1);
    EXPECT_EQ(NumberExtension::GetMbSize(1048577), 2);
    // Both ends belong to the range, so a range of zero width still holds its own value.
    EXPECT_TRUE(NumberExtension::InRange(5, 5, 5));
    EXPECT_FALSE(NumberExtension::InRange(5.01f, 5, 5));
    EXPECT_TRUE(NumberExtension::InRange(3, Pair<int, int>{3, 4}));
}

TEST(NumberExtension, TheVector3SequenceReadsItsInputOnEveryWalk) {
    std::vector<Vec2> points{{1, 2}};
    auto sequence = Vector2Extension::IEnumerableVector3(points);
    // Added after the sequence was made, yet it is walked below: the sequence refers to points
    // instead of copying it, so points has to outlive it.
    points.push_back({3, 4});
    std::vector<Vec3> walked(sequence.begin(), sequence.end());
    EXPECT_EQ(walked, (std::vector<Vec3>{{1, 2, 0}, {3, 4, 0}}));
}

class ObjectExtensionsTest : public LibraryTest {};

TEST_F(ObjectExtensionsTest, NearestAndFurthestGiveTiesToTheEarliest) {
    std::vector<Transform*> list;
    for (float x : {2.0f, -2.0f, 5.0f, -5.0f}) {
        SceneObject& o = SceneObject::Create("p");
        o.GetTransform().SetPosition({x, 0, 0});
        list.push_back(&o.GetTransform());
    }
    // The distances from the origin are 2, 2, 5 and 5, so both searches meet a tie and must keep
    // the element that comes first in the list.
    EXPECT_EQ(ComponentExtension::GetNearest(list, Vec3(0)), list[0]);
    EXPECT_EQ(ComponentExtension::GetFurthest(list, Vec3(0)), list[2]);
    EXPECT_EQ(ComponentExtension::GetNearest(std::vector<Transform*>{}, Vec3(0)), nullptr);

    Transform* second = list[1];
    EXPECT_EQ(ComponentExtension::PopComponent(list, second), second);
    EXPECT_EQ(list.size(), 3u);
    Transform* stranger = &SceneObject::Create("q").GetTransform();
    // An element that is not in the list gives null, and nothing is removed.
    EXPECT_EQ(ComponentExtension::PopComponent(list, stranger), nullptr);
    EXPECT_EQ(list.size(), 3u);
    // Already in the list, so it is not added again.
    ComponentExtension::AddUniqueComponent(list, list[0]);
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(ObjectExtensionsTest, ALayerMaskPutsTheWholeTreeOnItsHighestBit) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& child = SceneObject::Create("child", &root.GetTransform());
    SceneObject& grandchild = SceneObject::Create("grandchild", &child.GetTransform());
    // The argument is a mask, not a layer index: 8 has bit 3 set, which means layer 3. With
    // 0b10100, bits 2 and 4 are set and the higher one wins, so layer 4.
    SceneObjectExtension::SetLayerRecursively(root, 8);
    for (SceneObject* o : {&root, &child, &grandchild}) EXPECT_EQ(o->Layer(), 3) << o->Name();
    SceneObjectExtension::SetLayerRecursively(root, 0b10100);
    EXPECT_EQ(grandchild.Layer(), 4);
    // An empty mask names no layer, so the tree keeps the one it had.
    SceneObjectExtension::SetLayerRecursively(root, 0);
    EXPECT_EQ(grandchild.Layer(), 4);
}

TEST_F(ObjectExtensionsTest, MovingThePivotKeepsTheRectangleInPlace) {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panel = SceneObject::Create("Panel", &canvas.GetTransform());
    RectTransform& rect = EnsureRect(panel);
    rect.SetSizeDelta({100, 50});
    rect.SetAnchoredPosition({10, 10});
    UiRect before = rect.CanvasRect();
    CanvasUIExtension::SetPivot(&rect, {0, 0});
    // The pivot moves from the centre to a corner, half the size away: 50 across and 25 up. The
    // position takes up that shift, 10 - 50 = -40 and 10 - 25 = -15, which leaves the rectangle
    // where it was.
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(-40, -15));
    EXPECT_EQ(rect.CanvasRect().min, before.min);
    // A null rectangle has to be accepted; the test only needs to survive the call.
    CanvasUIExtension::SetPivot(nullptr, {0, 0});
}

TEST_F(ObjectExtensionsTest, AWorldPointLandsRelativeToTheCanvasCentre) {
    SceneObject& eye = SceneObject::Create("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& area = SceneObject::Create("Area", &canvas.GetTransform());
    RectTransform& rect = EnsureRect(area);
    rect.SetSizeDelta({1280, 720});
    EXPECT_EQ(CanvasUIExtension::ConvertToCanvasAnchorPos({0, 0, 10}, camera, rect), Vec2(0, 0));
    // The camera sees 5 units up from its centre, so 2.5 is halfway to the top edge. Half of the
    // area's half height is 360 / 2 = 180.
    Vec2 up = CanvasUIExtension::ConvertToCanvasAnchorPos({0, 2.5f, 10}, camera, rect);
    EXPECT_NEAR(up.x, 0, 1e-3f);
    EXPECT_NEAR(up.y, 180, 1e-3f);
}

TEST_F(ObjectExtensionsTest, TouchesAreFoundByFinger) {
    Input input;
    Input::SetCurrent(&input);
    EXPECT_EQ(GestureExtension::TouchPosition(), Vec3(0));
    input.SetScreenHeight(720);
    // Touches are queued with y counted from the top but read with y counted from the bottom: 720
    // - 620 = 100. The screen height must therefore be set first, and BeginFrame is what makes the
    // queued touch readable.
    input.QueueTouch(3, TouchPhase::Began, 100, 620);
    input.BeginFrame();
    EXPECT_EQ(GestureExtension::GetFingerPosition(3), Vec3(100, 100, 0));
    EXPECT_EQ(GestureExtension::GetFingerPosition(4), Vec3(0));
    EXPECT_EQ(GestureExtension::TouchPosition(), Vec3(100, 100, 0));
    input.QueueTouch(3, TouchPhase::Ended, 100, 620);
    input.BeginFrame();
    EXPECT_EQ(GestureExtension::GetFingerPosition(3), Vec3(0));  // listed this frame, but lifted
    // input is a local, so the static pointer must not outlive it.
    Input::SetCurrent(nullptr);
}

TEST(CameraExtension, RatiosCompareTheScreenWithTheReference) {
    Vec2 saved = Canvas::ScreenSize();
    Canvas::SetScreenSize({2400, 1080});
    // The results fit a comparison of shapes, not of single sides: 2400/1080 against 1920/1080 is
    // 1.25, and matching by height gives the inverse, 0.8. Both heights are 1080, so comparing
    // heights alone would give 1.
    EXPECT_FLOAT_EQ(CameraExtension::GetSizeRatioByScreen(AutoSizeMatchType::Width, {1920, 1080}), 1.25f);
    EXPECT_FLOAT_EQ(CameraExtension::GetSizeRatioByScreen(AutoSizeMatchType::Height, {1920, 1080}), 0.8f);
    Canvas::SetScreenSize(saved);
}

TEST(GizmosExtension, AnArrowHeadSweepsBackTwentyDegreesEachSide) {
    std::vector<std::pair<Vec3, Vec3>> lines;
    LineGizmos::SetSink([&](Vec3 a, Vec3 b, Color) { lines.emplace_back(a, b); });
    GizmosExtension::DrawArrow({0, 0, 0}, {0, 0, 2}, Color::Red());
    LineGizmos::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i : {1u, 2u}) {
        Vec3 stroke = lines[i].second - lines[i].first;
        EXPECT_NEAR(glm::length(stroke), 0.25f, 1e-5f);
        EXPECT_NEAR(Math::Angle(stroke, Math::kBack), 20.0f, 1e-3f);
    }
    EXPECT_NEAR(lines[1].second.x, -lines[2].second.x, 1e-5f);
    // The gizmo colour is shared, so drawing in red has to leave it as it was.
    EXPECT_EQ(LineGizmos::color, Color::White());
}

class NavmeshExtensionTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        NavigationSystem::SetCurrent(&navigation);
        navigation.AddMesh(this, navtest::BakeWorld());
    }
    void TearDown() override {
        // navigation is a member, so the static pointer is cleared while it still exists.
        NavigationSystem::SetCurrent(nullptr);
        LibraryTest::TearDown();
    }
    NavigationSystem navigation;
};

TEST_F(NavmeshExtensionTest, PathsToNowhereAreEmptyAndHaveNoLength) {
    Vec3 far{100, 0, 100};
    // With no mesh within reach the sample is infinite, which cannot be mistaken for a real place
    // as a zero vector could.
    EXPECT_TRUE(std::isinf(NavmeshExtension::SamplePosition(far, 1).x));
    EXPECT_TRUE(NavmeshExtension::GetPath({-6, 0, -6}, far, 1).empty());
    // Length 0 here means no path, not a short one, so whoever compares lengths has to tell the
    // two apart.
    EXPECT_EQ(NavmeshExtension::TotalNavmeshPathMagnitude({-6, 0, -6}, far, 1), 0);
    // Around the hole in the middle: longer than the straight line.
    EXPECT_GT(NavmeshExtension::TotalNavmeshPathMagnitude({-6, 0, 0}, {6, 0, 0}, 1), 12.0f);
}

TEST_F(NavmeshExtensionTest, TheNearestByPathSkipsElementsWithNoPath) {
    // lost comes first and has a path length of 0. Taken as a distance, that would beat near and
    // far, so elements without a path must be left out before comparing.
    SceneObject& lost = SceneObject::Create("lost");
    lost.GetTransform().SetPosition({100, 0, 100});
    SceneObject& far = SceneObject::Create("far");
    far.GetTransform().SetPosition({8, 0, 8});
    SceneObject& near = SceneObject::Create("near");
    near.GetTransform().SetPosition({-4, 0, -6});
    std::vector<Transform*> list{&lost.GetTransform(), &far.GetTransform(), &near.GetTransform()};
    EXPECT_EQ(NavmeshExtension::GetNearestInNav(list, {-6, 0, -6}, 1), &near.GetTransform());
    EXPECT_EQ(NavmeshExtension::GetNearestInNav(std::vector<Transform*>{&lost.GetTransform(), &far.GetTransform()},
                                                {-6, 0, -6}, 1),
              &far.GetTransform());
    // (100, 0, 100) is the furthest in a straight line but cannot be reached, so (8, 0, 8) wins.
    EXPECT_EQ(NavmeshExtension::GetFurthestInNav({{100, 0, 100}, {8, 0, 8}, {-4, 0, -6}}, {-6, 0, -6}, 1),
              Vec3(8, 0, 8));
}

TEST_F(NavmeshExtensionTest, MovablePointsFanOutAndStopAtTheEdge) {
    std::vector<Vec3> points = NavmeshExtension::GetMovablePoints({-6, 0, -6}, 0, 2, 3);
    ASSERT_EQ(points.size(), 5u);
    // The first point lies straight ahead; each of the 2 steps then adds one point on either side,
    // at 90 and at 180 degrees, which makes 2 x 2 + 1 = 5. The two at 180 degrees coincide and
    // both are kept.
    Vec3 expected[] = {{-6, 0, -3}, {-9, 0, -6}, {-3, 0, -6}, {-6, 0, -9}, {-6, 0, -9}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 0.3f) << i;
        EXPECT_NEAR(points[i].z, expected[i].z, 0.3f) << i;
    }
    // Toward the floor's -X edge at x = -10 (less the agent's radius).
    Vec3 edge = NavmeshExtension::GetMovablePoint({-8, 0, -6}, {-1, 0, 0}, 5);
    EXPECT_NEAR(edge.x, -9.6f, 0.3f);
    // With no steps to the sides the straight-ahead point remains: 2 x 0 + 1 = 1.
    EXPECT_EQ(NavmeshExtension::GetMovablePoints({-6, 0, -6}, 0, 0, 3).size(), 1u);
}

}  // namespace
}  // namespace clackrun::testing
