/*
 * Loads the tutorial overlay from the content folder in the source tree, shows it over a button on
 * a canvas and checks that its hand animates and that a press on the button ends the tutorial.
 */
#include "library/gui/ClickTutorial.h"

#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace clackrun::testing {
namespace {

// The shipped overlay points its hand at a button and lets the tap through.
TEST_F(GuiTest, ShippedClickTutorialPointsAtTheButtonAndFinishesOnItsClick) {
    Content shipped(std::filesystem::path(CLACKRUN_SOURCE_DIR) / "content");
    Content::SetCurrent(&shipped);
    auto& canvasObject = SceneObject::Create("Canvas");
    canvasObject.AddComponent<RectTransform>();
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    auto& buttonObject = SceneObject::Create("Play", &canvasObject.GetTransform());
    buttonObject.AddComponent<RectTransform>().SetSize({240, 80});
    Button& button = buttonObject.AddComponent<Button>();

    ClickTutorialController controller;
    bool finished = false;
    controller.Show(canvas, button, [&] { finished = true; });
    ASSERT_TRUE(controller.IsShowing()) << "the template must load";
    ClickTutorial* overlay = canvasObject.GetComponentInChildren<ClickTutorial>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->handAnim);
    Step(30);
    EXPECT_EQ(overlay->handAnim->GetCurrentStateInfo().name, "Tap");
    // The press goes to the button and not to the overlay. The controller must hear it there, run
    // the callback and stop showing.
    button.Press();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(controller.IsShowing());
    // shipped is a local, so the fixture's own content has to be current again before it goes out
    // of scope.
    Content::SetCurrent(content.get());
}

}  // namespace
}  // namespace clackrun::testing
