/*
 * Drives a hand-built popup through its minimize close, its reopening in mid-close and its direct
 * close, then checks canvas layer forcing, the button fill and the urgency pulse. The tests act,
 * advance time with Step and read the live components in between, so the frame counts are part of
 * what they check. Screen() also sets the fixture's transition pointer, so a test must call it
 * before using that pointer.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/UiFixture.h"
#include "ui/frame/ButtonFillEffectQZL.h"
#include "ui/frame/ButtonUrgencyBlink.h"
#include "ui/frame/CanvasLayerRestore.h"
#include "ui/frame/ShowMrecGUI.h"
#include "ui/frame/UIGuiTransitionRuntime.h"
#include "ui/frame/UIMinimizeTransition.h"

namespace clackrun::testing {

// A popup on the frame that closes through its minimize transition, as the shops do.
class FramedScreen final : public ShowMrecGUI, public CanvasLayerRestore {
public:
    static void Describe(Type<FramedScreen>& type) { type.Base<ShowMrecGUI>(); }
    std::string Location() const override { return "framed"; }
    void Close() override {
        // The shrink ends frames after Close has returned, so the callback holds a Ref and tests
        // it before touching the screen, which may be gone by then.
        Ref<FramedScreen> self(this);
        if (!UIGuiTransitionRuntime::TryClose(this, [self] {
                if (self) self->CloseWithMrec();
            })) {
            // A false result means that no transition took the close, so the screen has to be
            // closed here or it would stay open.
            CloseWithMrec();
        }
    }
};

namespace {

class ScreenFrameTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        TypeRegistry::Global().Add<FramedScreen>("FramedScreen");
    }
    // A full-screen popup whose 400 x 300 panel shrinks into a point at the top right.
    FramedScreen& Screen() {
        RectTransform& root = MakeRect("Framed", {0, 0});
        root.SetAnchors({0, 0}, {1, 1});
        root.Owner().AddComponent<Canvas>();
        root.Owner().AddComponent<CanvasGroup>();
        MakeRect("Panel", {400, 300}, &root.Owner()).SetAnchoredPosition({10, 20});
        MakeRect("Minimize_Point", {10, 10}, &root.Owner()).SetAnchoredPosition({500, 300});
        transition = &root.Owner().AddComponent<UIMinimizeTransition>();
        return root.Owner().AddComponent<FramedScreen>();
    }
    RectTransform& Panel(FramedScreen& s) {
        return *s.GetTransform().Find("Panel")->Owner().GetComponent<RectTransform>();
    }
    UIMinimizeTransition* transition = nullptr;
};

TEST_F(ScreenFrameTest, ClosingShrinksThePanelIntoItsPointThenHidesTheScreenWithItsLayoutRestored) {
    FramedScreen& screen = Screen();
    screen.Open();
    Step(30);
    RectTransform& panel = Panel(screen);
    EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(10, 20));
    screen.Close();
    EXPECT_FALSE(screen.GetComponent<CanvasGroup>()->interactable) << "no taps while it shrinks";
    // Six frames land in mid-shrink: the panel has left x = 10 for the point at 500 and is below
    // full scale, but the screen is still active.
    Step(6);
    EXPECT_TRUE(screen.Owner().ActiveInHierarchy());
    EXPECT_GT(panel.AnchoredPosition().x, 10);
    EXPECT_LT(panel.GetTransform().LocalScale().x, 1);
    // By sixteen frames the callback has hidden the screen, and the panel has its open position
    // and scale back, ready for the next opening.
    Step(10);
    EXPECT_FALSE(screen.Owner().ActiveInHierarchy());
    EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(10, 20));
    EXPECT_EQ(panel.GetTransform().LocalScale(), glm::vec3(1));

    // Opening again in mid-close grows the panel back, and the close never lands.
    screen.Open();
    Step(30);
    panel.SetAnchoredPosition({-50, -50});  // moved by code after the first capture
    screen.Close();
    Step(3);
    screen.Open();
    UIGuiTransitionRuntime::PlayOpen(&screen);
    EXPECT_LT(panel.GetTransform().LocalScale().x, 0.05f) << "grows from the point";
    // Thirty frames outlast the sixteen in which the first close had landed, so a close callback
    // still alive would have hidden the screen by now.
    Step(30);
    EXPECT_TRUE(screen.Owner().ActiveInHierarchy());
    EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(10, 20)) << "the first open layout";
    EXPECT_TRUE(screen.GetComponent<CanvasGroup>()->interactable);
}

TEST_F(ScreenFrameTest, WithoutAPlayableTransitionTheScreenClosesAtOnce) {
    FramedScreen& screen = Screen();
    screen.Open();
    // Both settings are needed to leave the transition without a point, since the Minimize_Point
    // child is still there for the automatic lookup to find.
    transition->minimizePoint.Reset();
    transition->autoResolveMinimizePoint = false;
    EXPECT_FALSE(UIGuiTransitionRuntime::TryClose(&screen, [] {}));
    screen.Close();
    EXPECT_FALSE(screen.Owner().ActiveInHierarchy());
}

TEST_F(ScreenFrameTest, ALayerRestoreForcesTheCanvasForThreeFramesAndReleaseGivesItsOrderBack) {
    FramedScreen& screen = Screen();
    Canvas& own = *screen.GetComponent<Canvas>();
    own.SetSortingOrder(7);
    screen.Open();
    SceneObject& sibling = SceneObject::Create("Later", &screen.GetTransform().Parent()->Owner().GetTransform());
    screen.RestoreLayerAfterAction(screen);
    EXPECT_EQ(own.SortingOrder(), 300);
    EXPECT_TRUE(own.overrideSorting);
    for (int frame = 1; frame <= 3; ++frame) {
        own.SetSortingOrder(1);  // an ad or a child popup shuffles the canvases
        sibling.GetTransform().SetAsLastSibling();
        Step();
        // The call itself counts as the first forced frame, so steps 1 and 2 put 300 back over the
        // 1, and step 3 leaves the 1 alone.
        bool forced = frame <= 2;
        EXPECT_EQ(own.SortingOrder(), forced ? 300 : 1) << frame;
    }
    // The order is 1 at this point, yet the release gives 7: forcing again must not overwrite the
    // order remembered the first time.
    screen.ApplyCanvasLayerState(screen);
    screen.RestoreCanvasLayerState();
    EXPECT_EQ(own.SortingOrder(), 7) << "the order from before the first forcing";
    EXPECT_FALSE(own.overrideSorting);
}

TEST_F(ScreenFrameTest, AFillShowsWhileItRunsAndCallsBackTheFrameAfterItIsFull) {
    RectTransform& button = MakeRect("Button", {200, 60});
    RectTransform& fill = MakeRect("Fill", {200, 60}, &button.Owner());
    Image& image = fill.Owner().AddComponent<Image>();
    // The button stays inactive until the effect is wired, so its activation finds fillImage set
    // and can prepare the image before a frame runs.
    button.Owner().SetActive(false);
    ButtonFillEffectQZL& effect = button.Owner().AddComponent<ButtonFillEffectQZL>();
    effect.fillImage = &image;
    effect.fillSeconds = 0.5f;
    button.Owner().SetActive(true);
    EXPECT_EQ(image.type, ImageType::Filled);
    EXPECT_FALSE(image.raycastTarget) << "the button below takes the tap";
    EXPECT_FALSE(fill.Owner().ActiveInHierarchy()) << "hidden when empty";
    int done = 0;
    effect.Play([&] { ++done; });
    Step(2);
    EXPECT_TRUE(fill.Owner().ActiveInHierarchy());
    Step(28);
    EXPECT_EQ(done, 0);
    Step(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fill.Owner().ActiveInHierarchy());
    effect.Play([&] { ++done; });
    Step(5);
    effect.StopFill(true);
    // Sixty steps are well past the 32 in which the first fill ran to its callback, so a late call
    // would show up as 2.
    Step(60);
    EXPECT_EQ(done, 1) << "a stopped fill never calls back";
    EXPECT_EQ(effect.Progress(), 0);
}

TEST_F(ScreenFrameTest, AnUrgencyPulseSwingsScaleAndAlphaThenGivesTheButtonItsLookBack) {
    RectTransform& button = MakeRect("Offer", {200, 60});
    Image& image = button.Owner().AddComponent<Image>();
    ButtonUrgencyBlink& blink = button.Owner().AddComponent<ButtonUrgencyBlink>();
    blink.duration = 1;
    blink.Restart();
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.08f, 1e-4f) << "starts at the top of a pulse";
    float lowest = 1, largest = 1;
    for (int i = 0; i < 50; ++i) {
        Step();
        lowest = std::min(lowest, image.Color().a);
        largest = std::max(largest, button.GetTransform().LocalScale().x);
    }
    EXPECT_LT(lowest, 0.5f);
    EXPECT_LE(largest, 1.08f + 1e-4f);
    Step(20);
    EXPECT_FALSE(blink.IsPlaying());
    EXPECT_EQ(image.Color().a, 1) << "restored";
    EXPECT_EQ(button.GetTransform().LocalScale(), glm::vec3(1));

    blink.SetDuration(0);
    blink.Play();
    // With a duration of 1 the pulse had stopped within 70 steps, so still playing after 400 shows
    // that 0 means endless; the progress reads 1 all the same.
    Step(400);
    EXPECT_TRUE(blink.IsPlaying()) << "no duration: it never ends";
    EXPECT_EQ(blink.GetDurationProgress(), 1);
}

}  // namespace
}  // namespace clackrun::testing
