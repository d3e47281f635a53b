/*
 * Drives scroll views, a joystick, a slider and layout groups, then checks the rects and values
 * they produce. Touches go through the fixture's EventSystem, and time passes only when a test
 * calls Tick on a scroll view or Update on a tween runner. Widgets reach their parts through
 * references such as content, handle or fillRect, set after the component is added. The last two
 * tests join larger pieces: one sends touches through Input and UISystem, the other fades a group
 * with a tween.
 */
#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace clackrun::testing {
namespace {

// Plain pointers to components of the test's scene; nothing here owns them.
struct ScrollFixture {
    ScrollRect* scroll;
    RectTransform* content;
};

class ScrollTest : public UiTest {
protected:
    // The content is 1000 high in a view of 300. At y -700 its top meets the view's top (-700 +
    // 1000 = 300) and at 0 its bottom meets the view's bottom, so the scroll range is -700 to 0.
    ScrollFixture Make() {
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& view = MakeRect(canvas.Owner(), "View", {{0, 0}, {200, 300}});
        view.Owner().AddComponent<Image>();
        ScrollRect& scroll = view.Owner().AddComponent<ScrollRect>();
        RectTransform& content = MakeRect(view.Owner(), "Content", {{0, -700}, {200, 1000}});
        scroll.content.Reset(&content);
        return {&scroll, &content};
    }
    // A drag of dy pixels spread over frames of 1/60 s each.
    void Fling(ScrollFixture& f, float dy, int frames) {
        // Each move is an absolute point, i / frames of the way, with a tick after it so that the
        // scroll view sees motion over time. The release repeats the last point and so adds no
        // distance.
        Touch(0, PointerPhase::Down, {100, 100});
        for (int i = 1; i <= frames; ++i) {
            Touch(0, PointerPhase::Move, {100, 100 + dy * i / frames});
            f.scroll->Tick(1 / 60.0f);
        }
        Touch(0, PointerPhase::Up, {100, 100 + dy});
    }
};

TEST_F(ScrollTest, ReleasedContentCoastsAndSlowsDown) {
    ScrollFixture f = Make();
    Fling(f, 120, 6);  // 1200 units a second upwards
    float released = f.content->AnchoredPosition().y;
    EXPECT_FLOAT_EQ(released, -700 + 120);
    float speed = f.scroll->Velocity().y;
    EXPECT_GT(speed, 500);
    f.scroll->Tick(1 / 60.0f);
    float step1 = f.content->AnchoredPosition().y - released;
    // Half a second of coasting separates the two measured steps, so the slowdown is plain to see.
    for (int i = 0; i < 30; ++i) f.scroll->Tick(1 / 60.0f);
    float before = f.content->AnchoredPosition().y;
    f.scroll->Tick(1 / 60.0f);
    float step2 = f.content->AnchoredPosition().y - before;
    EXPECT_GT(step1, 0);
    EXPECT_GT(step2, 0);
    EXPECT_LT(step2, step1);
    EXPECT_LT(f.scroll->Velocity().y, speed);
    f.scroll->StopMovement();
    float stopped = f.content->AnchoredPosition().y;
    f.scroll->Tick(1 / 60.0f);
    EXPECT_EQ(f.content->AnchoredPosition().y, stopped);
}

TEST_F(ScrollTest, PastTheEdgeElasticSpringsBackAndClampedStops) {
    ScrollFixture f = Make();
    // Pulling down at the top stretches less than the finger moves.
    Touch(0, PointerPhase::Down, {100, 100});
    // The finger goes down 100 pixels from the top end. Following it fully would reach -800, so a
    // value short of that shows the resistance.
    Touch(0, PointerPhase::Move, {100, 0});
    float stretched = f.content->AnchoredPosition().y;
    EXPECT_LT(stretched, -700);
    EXPECT_GT(stretched, -800);
    Touch(0, PointerPhase::Up, {100, 0});
    // Two seconds of ticks give the spring time to settle.
    for (int i = 0; i < 120; ++i) f.scroll->Tick(1 / 60.0f);
    EXPECT_NEAR(f.content->AnchoredPosition().y, -700, 0.5f);

    f.scroll->movementType = ScrollMovement::Clamped;
    Fling(f, 2000, 4);  // far past the bottom end
    EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, 0);
    // The fling ended at speed, and these ticks show that none of it carries the content past the
    // end.
    for (int i = 0; i < 10; ++i) f.scroll->Tick(1 / 60.0f);
    EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, 0);
    EXPECT_NEAR(f.scroll->NormalizedPosition().y, 0, 1e-5f);  // showing the bottom end
    // Normalized 1 is the top end and 0 the bottom, the reverse of what the content's y might
    // suggest.
    f.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, -700);
}

TEST_F(UiTest, FloatingJoystickFollowsItsFingerClampedAndWithADeadZone) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& area = MakeRect(canvas.Owner(), "Area", {{0, 0}, {500, 500}});
    area.Owner().AddComponent<Image>();
    RectTransform& base = MakeRect(area.Owner(), "Base", {{0, 0}, {200, 200}});
    // With the pivot in the middle, the base can be centred on the finger. Its 200 units give the
    // stick a radius of 100.
    base.SetPivot({0.5f, 0.5f});
    RectTransform& knob = MakeRect(base.Owner(), "Knob", {{0, 0}, {50, 50}});
    knob.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knob.SetPivot({0.5f, 0.5f});
    knob.SetAnchoredPosition({0, 0});
    Joystick& stick = area.Owner().AddComponent<Joystick>();
    stick.background.Reset(&base);
    stick.handle.Reset(&knob);
    stick.OnCreate();  // fields set after creation: hide the base as a loaded one would be
    EXPECT_FALSE(base.Owner().ActiveSelf());

    Touch(3, PointerPhase::Down, {300, 250});
    EXPECT_TRUE(base.Owner().ActiveSelf());
    EXPECT_EQ(base.CanvasRect().Center(), glm::vec2(300, 250));
    // The base moves to the finger on the press, so a press alone is no deflection.
    EXPECT_EQ(stick.Input(), glm::vec2(0));
    struct Case {
        glm::vec2 finger;
        glm::vec2 input;
    };
    // Input is the finger's offset from (300, 250) divided by the radius of 100, with its length
    // held to 1. The last row is (300, 400) away, a length of 500, so only the direction (0.6,
    // 0.8) is left. The third is 5 away, or 0.05, and reads as zero.
    const Case cases[] = {
        {{350, 250}, {0.5f, 0}},  // half the radius right
        {{300, 50}, {0, -1}},     // past the edge: clamped
        {{305, 250}, {0, 0}},     // inside the dead zone
        {{300 + 300, 250 + 400}, {0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        Touch(3, PointerPhase::Move, c.finger);  // no threshold: the stick moves at once
        EXPECT_NEAR(stick.Input().x, c.input.x, 1e-5f);
        EXPECT_NEAR(stick.Input().y, c.input.y, 1e-5f);
    }
    // The knob is clamped along with the input: 0.6 of the radius of 100.
    EXPECT_NEAR(knob.AnchoredPosition().x, 60, 1e-4f);
    // A second finger on the area does not steal the stick.
    Touch(4, PointerPhase::Down, {100, 100});
    EXPECT_EQ(base.CanvasRect().Center(), glm::vec2(300, 250));
    Touch(3, PointerPhase::Up, {300, 250});
    EXPECT_EQ(stick.Input(), glm::vec2(0));
    EXPECT_FALSE(base.Owner().ActiveSelf());
    EXPECT_EQ(knob.AnchoredPosition(), glm::vec2(0));
}

TEST_F(UiTest, SliderFollowsTheFingerAndTheSilentSetterRaisesNothing) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& bar = MakeRect(canvas.Owner(), "Slider", {{100, 100}, {200, 20}});
    bar.Owner().AddComponent<Image>();
    RectTransform& fill = MakeRect(bar.Owner(), "Fill", {});
    fill.SetSizeDelta({0, 0});
    Slider& slider = bar.Owner().AddComponent<Slider>();
    slider.fillRect.Reset(&fill);
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    slider.onValueChanged.Add([&](float v) { seen.push_back(v); });
    Touch(0, PointerPhase::Down, {150, 110});
    Touch(0, PointerPhase::Move, {262, 110});
    Touch(0, PointerPhase::Up, {262, 110});
    // The bar runs from x 100 to 300. At 150 the value is 2.5, which rounds to 3, and at 262 it is
    // 8.1, which rounds to 8. The release at the same point raises no third event.
    EXPECT_EQ(seen, (std::vector<float>{3, 8}));
    EXPECT_FLOAT_EQ(fill.CanvasRect().Width(), 160);
    slider.SetValueWithoutNotify(5);
    EXPECT_EQ(seen.size(), 2u);
    // The fill still follows the silent setter: 5 of 10 is half of 200.
    EXPECT_FLOAT_EQ(fill.CanvasRect().Width(), 100);
}

TEST_F(UiTest, VerticalListWithAFitterAndAGrid) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& list = MakeRect(canvas.Owner(), "List", {{0, 0}, {300, 10}});
    // Pivoting at the top keeps the upper edge at 500 while the fitter changes the height, so the
    // list grows downwards.
    list.SetPivot({0, 1});
    list.SetAnchoredPosition({0, 500});
    VerticalLayoutGroup& column = list.Owner().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the rects below show.
    column.padding = {10, 10, 20, 5};
    column.spacing = 4;
    column.controlChildWidth = true;
    column.childForceExpandWidth = true;
    list.Owner().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) MakeRect(list.Owner(), "Card" + std::to_string(i), {{0, 0}, {50, 100}});
    // An inactive child takes no room, neither its height nor a gap.
    MakeRect(list.Owner(), "Hidden", {{0, 0}, {50, 100}}).Owner().SetActive(false);
    LayoutGroup::Rebuild(canvas.Owner());
    // Top padding, three cards, two gaps and bottom padding make 333.
    EXPECT_FLOAT_EQ(list.Size().y, 20 + 3 * 100 + 2 * 4 + 5);
    auto card = [&](int i) { return list.Owner().Children()[i]->GetComponent<RectTransform>()->CanvasRect(); };
    // Cards are stacked down from the top edge, and their width of 50 is replaced by 300 less the
    // side paddings.
    EXPECT_EQ(card(0), (UiRect{{10, 500 - 20 - 100}, {280, 100}}));
    EXPECT_EQ(card(2), (UiRect{{10, 500 - 20 - 300 - 8}, {280, 100}}));

    RectTransform& gridRect = MakeRect(canvas.Owner(), "Grid", {{500, 0}, {230, 500}});
    GridLayoutGroup& grid = gridRect.Owner().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.cellSpacing = {10, 10};
    for (int i = 0; i < 5; ++i) MakeRect(gridRect.Owner(), "Cell", {});
    LayoutGroup::Rebuild(canvas.Owner());
    auto cell = [&](int i) { return gridRect.Owner().Children()[i]->GetComponent<RectTransform>()->CanvasRect(); };
    // Two cells and a gap take 210, while a third would need 320. The first row hangs from the
    // top, so its lower edge is at 500 - 50.
    EXPECT_EQ(cell(1).min, glm::vec2(610, 450));  // two columns fit in 230
    // The fifth cell starts the third row: 500 - 3 x 50 - 2 x 10 = 330.
    EXPECT_EQ(cell(4).min, glm::vec2(500, 330));
    // Axis 1 is the height.
    EXPECT_FLOAT_EQ(grid.Preferred(1), 3 * 50 + 2 * 10);
}

}  // namespace
}  // namespace clackrun::testing

#include "engine/input/Input.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace clackrun::testing {
namespace {

TEST_F(UiTest, TouchesFromInputReachButtonsAndTheMouseIsTouchZero) {
    Canvas& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton(canvas.Owner(), "Button", {{0, 0}, {100, 100}}, &clicks);
    Input input;
    // Input counts y from the top and the UI from the bottom. With this height, 450 becomes 50,
    // which is inside the button.
    input.SetScreenHeight(500);
    Input::SetCurrent(&input);
    UISystem ui;
    // Press and release get a frame each. BeginFrame has to come before OnFrameBegin, so that the
    // queued touch is there for the UI to read.
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        input.QueueTouch(0, phase, 50, 450);  // pixels from the top-left
        input.BeginFrame();
        ui.OnFrameBegin();
    }
    // The input is a local, so the global pointer must not outlive it.
    Input::SetCurrent(nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, GroupFadeRunsInTheTweenRunnerAndDiesWithItsGroup) {
    TweenRunner runner;
    TweenRunner::SetCurrent(&runner);
    Canvas& canvas = MakeCanvas("Canvas");
    CanvasGroup& group = canvas.Owner().AddComponent<CanvasGroup>();
    Tweens::Fade(group, 0, 1).SetEase(Ease::Linear);
    EXPECT_EQ(group.alpha, 1);  // nothing moves inside the call that made it
    runner.Update(0.5f, 0.5f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(Tweens::IsTweening(group));
    SceneObject::Destroy(group);
    // Destroy takes effect at the flush, so the group is gone before the runner's next update.
    runtime->FlushDestroys();
    EXPECT_FALSE(Tweens::IsTweening(canvas));
    runner.Update(0.5f, 0.5f);  // the tween finds its target gone
    TweenRunner::SetCurrent(nullptr);
}

}  // namespace
}  // namespace clackrun::testing
