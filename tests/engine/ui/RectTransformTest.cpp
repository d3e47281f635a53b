/*
 * Checks that rects come out right as soon as something they depend on changes, be it the parent's
 * size, a scale or the screen. CanvasRect is in canvas units with y going up, while ScreenRect is
 * in pixels. Results are read straight after the setters, with no UISystem update between, so a
 * rect that went stale would fail here.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

namespace clackrun::testing {
namespace {

TEST_F(UiTest, AnchorsAndPivotsFollowAParentResizeAtOnce) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect(canvas.Owner(), "Panel", {{100, 50}, {400, 200}});
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect before, after;  // canvas rects with the panel at 400x200, then 600x300
    };
    // The panel's pivot is its lower-left corner, so that corner stays at (100, 50) while it
    // grows. For the first row the panel's centre is (300, 150), less half of 40 x 20 gives (280,
    // 140). Where the anchors are apart, sizeDelta is added to the distance between them: 400 - 20
    // = 380 wide.
    const Case cases[] = {
        {"centre point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {40, 20},
         {{280, 140}, {40, 20}},
         {{380, 190}, {40, 20}}},
        {"top-right corner, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 30},
         {{440, 210}, {50, 30}},
         {{640, 310}, {50, 30}}},
        {"stretched with a 10 inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {{110, 60}, {380, 180}},
         {{110, 60}, {580, 280}}},
        {"stretched across the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 5},
         {0, 40},
         {{100, 55}, {400, 40}},
         {{100, 55}, {600, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before left the panel at 600 x 300.
        panel.SetSizeDelta({400, 200});
        SceneObject& o = SceneObject::Create(c.name, &panel.GetTransform());
        RectTransform& child = EnsureRect(o);
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.position);
        child.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(child.CanvasRect(), c.before);
        panel.SetSizeDelta({600, 300});
        EXPECT_EQ(child.CanvasRect(), c.after);  // no layout pass in between
    }
}

TEST_F(UiTest, LocalScaleShrinksAboutThePivotAndCarriesToChildren) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect(canvas.Owner(), "Panel", {{100, 100}, {200, 100}});
    // MakeRect placed the lower-left corner. With the pivot in the middle the position must become
    // (100 + 200 / 2, 100 + 100 / 2), or the panel would shift.
    panel.SetPivot({0.5f, 0.5f});
    panel.SetAnchoredPosition({200, 150});  // centre
    RectTransform& child = MakeRect(panel.Owner(), "Child", {{0, 0}, {100, 50}});
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(panel.CanvasRect(), (UiRect{{150, 125}, {100, 50}}));
    EXPECT_EQ(child.CanvasRect(), (UiRect{{150, 125}, {50, 25}}));
    // Placing by canvas position moves the pivot there through the scaled parent.
    child.SetCanvasPosition({200, 150});
    // The child's pivot is its lower-left corner, so that corner lands on the point. It lies (50,
    // 25) canvas units from the panel's corner, which is (100, 50) in the panel's halved units.
    EXPECT_EQ(child.CanvasRect().min, glm::vec2(200, 150));
}

TEST_F(UiTest, CanvasScalerMatchesWidthHeightOrABlend) {
    Canvas& canvas = MakeCanvas("Canvas");
    CanvasScaler& scaler = canvas.Owner().AddComponent<CanvasScaler>();
    scaler.referenceResolution = {500, 1000};
    struct Case {
        glm::vec2 screen;
        float match;
        float factor;
    };
    // A 1000 x 500 screen against the 500 x 1000 reference gives ratios of 2 and 0.5. Halfway
    // between their logarithms is a factor of 1, where a plain average would give 1.25.
    const Case cases[] = {
        {{1000, 500}, 0, 2},     // width doubled
        {{1000, 500}, 1, 0.5f},  // height halved
        {{1000, 500}, 0.5f, 1},  // the logarithmic middle
        {{250, 2000}, 0.5f, 1},
    };
    for (const Case& c : cases) {
        Canvas::SetScreenSize(c.screen);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.factor);
        // A bigger factor leaves fewer canvas units: 1000 x 500 pixels at factor 2 are 500 x 250
        // units.
        EXPECT_EQ(EnsureRect(canvas.Owner()).CanvasRect().size, c.screen / c.factor);
    }
    // Canvas units map back to the screen's pixels.
    Canvas::SetScreenSize({1000, 500});
    scaler.SetMatchWidthOrHeight(0);
    RectTransform& full = MakeRect(canvas.Owner(), "Full", {});
    full.Stretch();
    EXPECT_EQ(full.ScreenRect(), (UiRect{{0, 0}, {1000, 500}}));
}

}  // namespace
}  // namespace clackrun::testing
