#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace clackrun::testing {
namespace {

TEST_F(UiTest, TwoFingersPressTwoButtonsAtOnce) {
    Canvas& canvas = MakeCanvas("Canvas");
    int left = 0, right = 0;
    Button& a = MakeButton(canvas.Owner(), "Left", {{0, 0}, {100, 100}}, &left);
    Button& b = MakeButton(canvas.Owner(), "Right", {{500, 0}, {100, 100}}, &right);
    Touch(1, PointerPhase::Down, {50, 50});
    Touch(2, PointerPhase::Down, {550, 50});
    EXPECT_TRUE(a.IsPressed());
    EXPECT_TRUE(b.IsPressed());
    // Each finger is captured by what it pressed: finger 2 wandering over the
    // left button and lifting there clicks neither.
    Touch(2, PointerPhase::Move, {50, 60});
    Touch(2, PointerPhase::Up, {50, 60});
    EXPECT_FALSE(b.IsPressed());
    EXPECT_TRUE(a.IsPressed());
    EXPECT_EQ(right, 0);
    EXPECT_EQ(left, 0);
    Touch(1, PointerPhase::Up, {50, 50});
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(a.IsPressed());
}

TEST_F(UiTest, ADragInAScrollViewCancelsTheTapOnAButtonInIt) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& view = MakeImage(canvas.Owner(), "View", {{0, 0}, {200, 300}});
    view.Owner().AddComponent<RectMask>();
    ScrollRect& scroll = view.Owner().AddComponent<ScrollRect>();
    RectTransform& content = MakeRect(view.Owner(), "Content", {{0, -700}, {200, 1000}});
    scroll.content.Reset(&content);
    int clicks = 0;
    Button& button = MakeButton(content.Owner(), "Item", {{0, 800}, {200, 100}}, &clicks);

    Tap({100, 150});
    EXPECT_EQ(clicks, 1);

    Touch(0, PointerPhase::Down, {100, 150});
    EXPECT_TRUE(button.IsPressed());
    Touch(0, PointerPhase::Move, {100, 155});  // under the threshold: still a tap
    EXPECT_TRUE(button.IsPressed());
    Touch(0, PointerPhase::Move, {100, 190});
    EXPECT_TRUE(scroll.IsDragging());
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -700 + 40);
    Touch(0, PointerPhase::Up, {100, 190});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, WhatIsOnTopTakesTheTouch) {
    Canvas& low = MakeCanvas("Low", 0);
    int clicks = 0;
    Button& button = MakeButton(low.Owner(), "Button", {{0, 0}, {100, 100}}, &clicks);
    (void)button;

    // A blocker on a higher canvas takes the touch and does nothing with it.
    Canvas& high = MakeCanvas("High", 5);
    Image& blocker = MakeImage(high.Owner(), "Blocker", {{0, 0}, {1000, 500}});
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::Raycast({50, 50}).graphic, &blocker);

    // Hits pass through a graphic that does not take them, and a group that lets them through.
    blocker.raycastTarget = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    blocker.raycastTarget = true;
    CanvasGroup& group = high.Owner().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 2);

    // Sorting order beats hierarchy order: lowering the blocker's canvas below
    // the button's lets the button through even with the group blocking again.
    group.blocksRaycasts = true;
    high.sortingOrder = -1;
    Tap({50, 50});
    EXPECT_EQ(clicks, 3);

    // Within one canvas, a later sibling draws on top and takes it.
    MakeImage(low.Owner(), "Cover", {{0, 0}, {100, 100}});
    Tap({50, 50});
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiTest, AGroupThatIsNotInteractableKeepsButtonsFromClicking) {
    Canvas& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& button = MakeButton(canvas.Owner(), "Button", {{0, 0}, {100, 100}}, &clicks);
    CanvasGroup& group = canvas.Owner().AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsInteractable());
    group.interactable = true;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // A release outside the button is no click.
    Touch(0, PointerPhase::Down, {50, 50});
    Touch(0, PointerPhase::Up, {700, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ListedElementsReportLabelsButtonsAndReachability) {
    Canvas& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& button = MakeButton(canvas.Owner(), "Play", {{100, 400}, {200, 50}}, &clicks);
    RectTransform& label = MakeRect(button.Owner(), "Label", {{0, 0}, {200, 50}});
    label.Owner().AddComponent<Text>().text = "<b>Go</b>!";
    UISystem ui;
    ui.Update();
    auto elements = UISystem::ListElements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].path, "Canvas/Play");
    EXPECT_EQ(elements[0].kind, "button");
    EXPECT_EQ(elements[0].text, "Go!");
    EXPECT_EQ(elements[0].rect, (UiRect{{100, 50}, {200, 50}}));  // from the top-left
    EXPECT_TRUE(elements[0].reachable);
    Canvas& cover = MakeCanvas("Cover", 1);
    MakeImage(cover.Owner(), "Sheet", {{0, 0}, {1000, 500}});
    EXPECT_FALSE(UISystem::ListElements()[0].reachable);
}

}  // namespace
}  // namespace clackrun::testing
