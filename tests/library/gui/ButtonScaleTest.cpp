/*
 * Presses a button that carries a ButtonScale: pointer events go directly to the component and
 * frames run until its scaling settles, while clicks go through Button::Press and are counted by
 * the static sound hook.
 */
#include "library/gui/ButtonScale.h"

#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace clackrun::testing {
namespace {

class ButtonScaleTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        SceneObject& object = SceneObject::Create("Buy");
        EnsureRect(object);
        object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        button->transition = SelectableTransition::None;
        scale = &object.AddComponent<ButtonScale>();
        ButtonScale::clickSound = [this] { ++clicks; };
    }
    void TearDown() override {
        // The hook is static and captures this, so it must not outlive the fixture.
        ButtonScale::clickSound = nullptr;
        GuiTest::TearDown();
    }
    Button* button = nullptr;
    ButtonScale* scale = nullptr;
    PointerEventData pointer;
    int clicks = 0;
};

TEST_F(ButtonScaleTest, SquashesOnPressAndComesBackOnRelease) {
    Time::SetScale(0);  // screens work while the game is paused
    scale->OnPointerDown(pointer);
    RunFor(0.2f);
    // Reaching 0.9 with the time scale at 0 shows that the scaling runs on unscaled time.
    EXPECT_NEAR(scale->GetTransform().LocalScale().x, 0.9f, 1e-4);
    scale->OnPointerUp(pointer);
    RunFor(0.2f);
    EXPECT_NEAR(scale->GetTransform().LocalScale().x, 1, 1e-4);
    Time::SetScale(1);
}

TEST_F(ButtonScaleTest, ClicksSoundUnlessMuted) {
    button->Press();
    scale->muteClickSound = true;
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScaleTest, AnUninteractableButtonDoesNotSquash) {
    button->SetInteractable(false);
    scale->OnPointerDown(pointer);
    RunFor(0.2f);
    // Compared exactly, since the scale must not have been touched at all; a settled animation
    // needs a tolerance.
    EXPECT_EQ(scale->GetTransform().LocalScale().x, 1);
}

}  // namespace
}  // namespace clackrun::testing
