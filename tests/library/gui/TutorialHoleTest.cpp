/*
 * Checks that a tutorial overlay blocks touches everywhere but inside its own rectangle. The hole
 * answers each raycast query for a screen point and notes in a static flag whether that point was
 * inside, so the flag reflects the latest query and has to be read right after it.
 */
#include "library/gui/TutorialHole.h"

#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace clackrun::testing {
namespace {

TEST_F(GuiTest, TutorialHoleLetsTouchesThroughOnlyInsideItsRectangle) {
    SceneObject& canvasObject = SceneObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    SceneObject& overlay = SceneObject::Create("Overlay", &canvasObject.GetTransform());
    RectTransform& rect = EnsureRect(overlay);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSize({100, 100});
    Image& blocker = overlay.AddComponent<Image>();
    TutorialHole& hole = overlay.AddComponent<TutorialHole>();
    // One frame to settle the layout before screen positions are taken from it.
    Step();
    glm::vec2 centre = rect.LocalToScreen(glm::vec2(0));
    // The rectangle is 100 wide, so its edge lies 50 from the centre and 80 falls outside.
    glm::vec2 outside = centre + glm::vec2(80, 0);

    EXPECT_FALSE(hole.IsRaycastLocationValid(centre, nullptr));
    EXPECT_TRUE(TutorialHole::IsInTutorialZone);
    EXPECT_FALSE(blocker.HitTest(centre));  // the graphic under the hole takes nothing
    EXPECT_TRUE(hole.IsRaycastLocationValid(outside, nullptr));
    EXPECT_FALSE(TutorialHole::IsInTutorialZone);

    // A disabled hole no longer cuts anything out: the centre counts as an ordinary part of the
    // overlay and the flag stays false.
    hole.SetEnabled(false);
    EXPECT_TRUE(hole.IsRaycastLocationValid(centre, nullptr));
    EXPECT_FALSE(TutorialHole::IsInTutorialZone);
    EXPECT_TRUE(blocker.HitTest(centre));
}

}  // namespace
}  // namespace clackrun::testing
