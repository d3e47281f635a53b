/*
 * Opens and closes small screens through the GUI controller and follows three things: the OnOpened
 * hook, the count of open popups and the pauses held on game time. Screens come from JSON
 * templates stored under GUI/ plus the class name, so a test writes its template before the first
 * Open. Templates without graphics open inside the call, while the fading one needs 0.5 s of
 * frames each way, which separates what happens at the start of a show or hide from what happens
 * at its end. The popup count is static and is set to 0 by the shared fixture before each test.
 */
#include "library/gui/GUIController.h"

#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "engine/core/Strings.h"
#include "library/core/JVEManager.h"

namespace clackrun::testing {

// Screens whose hooks leave a trace.
class PlainGUI : public BaseGUI {
public:
    static void Describe(Type<PlainGUI>& type) { type.Base<BaseGUI>(); }
    void OnOpened() override { ++opened; }
    int opened = 0;
};

// Keeps the popup count as it stood when OnOpened ran, which shows whether the hook came before or
// after the popup was counted.
class PausePopupGUI : public BasePopupGUI {
public:
    static void Describe(Type<PausePopupGUI>& type) { type.Base<BasePopupGUI>(); }
    void OnOpened() override {
        ++opened;
        countWhenOpened = OpeningCount;
    }
    int opened = 0;
    // A value the count does not take in these tests, so a hook that never ran cannot be mistaken
    // for a count of 0.
    int countWhenOpened = -99;
};

class OtherPopupGUI : public BasePopupGUI {
public:
    static void Describe(Type<OtherPopupGUI>& type) { type.Base<BasePopupGUI>(); }
};

class HoldGUI : public BasePauseGUI {
public:
    static void Describe(Type<HoldGUI>& type) { type.Base<BasePauseGUI>(); }
};

// Has neither a registered type nor a template, so opening it has to fail.
class MissingGUI : public BaseGUI {};

namespace {

// A popup that fades in and out over 0.5 s and stops game time.
const char* kFadingPopup = R"({"name": "Popup", "components": [
    {"type": "CanvasGroup"}, {"type": "GUIAnim"},
    {"type": "GraphicFade", "visibleConfigs": {"Alpha": 1, "TimeDo": 0.5}, "hiddenConfigs": {"Alpha": 0, "TimeDo": 0.5}},
    {"type": "%s", "pauseGame": true, "closeButtons": ["Close:Button"]}],
  "children": [{"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]})";

// Puts the screen's class name into the template's last component. The name must be one registered
// in SetUp, as with Fading("HoldGUI").
std::string Fading(const char* type) {
    return Strings::Replace(kFadingPopup, "%s", type);
}

class GUIControllerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Templates name their components by string, so each class is registered under exactly the
        // name that the JSON uses before any template is loaded.
        auto& types = TypeRegistry::Global();
        types.Add<PlainGUI>("PlainGUI");
        types.Add<PausePopupGUI>("PausePopupGUI");
        types.Add<OtherPopupGUI>("OtherPopupGUI");
        types.Add<HoldGUI>("HoldGUI");
    }
    GUIController& Gui() { return *GUIController::Ins(); }
};

TEST_F(GUIControllerTest, AMissingTemplateIsReportedAndOpensNothing) {
    LogCapture log;
    EXPECT_EQ(Gui().Open<MissingGUI>(), nullptr);
    EXPECT_TRUE(
        log.Contains("[GuiController] Cant find MissingGUI. Please check path and prefab name to instantiate this GUI.",
                     LogLevel::Error));
    // Empties the capture, so the count below sees just what Close logs: closing a screen that was
    // never opened is not an error.
    log.Take();
    EXPECT_EQ(Gui().Close<MissingGUI>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GUIControllerTest, OneCopyPerClassUnderTheController) {
    // The template calls itself "Template" on purpose: the copy is expected to carry the class
    // name instead.
    Write("GUI/PlainGUI", R"({"name": "Template", "components": [{"type": "GUIAnim"}, {"type": "PlainGUI"}]})");
    PlainGUI* gui = Gui().Open<PlainGUI>();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->opened, 1);  // nothing to animate: inside Open
    EXPECT_EQ(gui->Owner().Name(), "PlainGUI");
    EXPECT_EQ(gui->Owner().Parent(), &Gui().Owner());
    // The second Open hands back the same copy but runs the hook again, so opened goes from 1 to 2
    // without a second object.
    EXPECT_EQ(Gui().Open<PlainGUI>(), gui);
    EXPECT_EQ(gui->opened, 2);
    Gui().Close<PlainGUI>();
    EXPECT_FALSE(gui->Owner().ActiveSelf());
}

TEST_F(GUIControllerTest, APopupWithNothingToAnimateOpensBeforeItCounts) {
    Write("GUI/PausePopupGUI",
          R"({"name": "P", "components": [{"type": "GUIAnim"}, {"type": "PausePopupGUI", "pauseGame": true}]})");
    PausePopupGUI* popup = Gui().Open<PausePopupGUI>();
    // With no animation to wait for, the hook runs while the popup is still being shown, ahead of
    // the increment. It reads 0, and by the time Open returns the count is 1.
    EXPECT_EQ(popup->countWhenOpened, 0);
    EXPECT_EQ(BasePopupGUI::OpeningCount, 1);
    EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(GUIControllerTest, APausingPopupHoldsGameTimeUntilItsHideEnds) {
    Write("GUI/PausePopupGUI", Fading("PausePopupGUI"));
    PausePopupGUI* popup = Gui().Open<PausePopupGUI>();
    EXPECT_EQ(Time::Scale(), 0);
    // The pause is taken as the show starts, but the hook waits for the 0.5 s fade to end.
    EXPECT_EQ(popup->opened, 0);
    RunFor(0.6f);  // real time goes on
    EXPECT_EQ(popup->opened, 1);

    std::vector<std::string> order;
    popup->CloseCallback = [&] { order.push_back("callback"); };
    popup->closeButtons[0]->Press();
    // Pushed right after the press with no frame in between, so the list proves that the callback
    // ran inside the press while the popup was still on screen.
    order.push_back(popup->Owner().ActiveSelf() ? "still shown" : "hidden");
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "still shown"}));
    EXPECT_EQ(Time::Scale(), 0);
    // Outlasts the 0.5 s hide; just now do the object, the pause and the count let go.
    RunFor(0.6f);
    EXPECT_FALSE(popup->Owner().ActiveSelf());
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(BasePopupGUI::OpeningCount, 0);
    // The callback serves one close and is then dropped, so a later close would not repeat it. Set
    // it again for each opening that needs it.
    EXPECT_FALSE(popup->CloseCallback);
}

TEST_F(GUIControllerTest, GameTimeRunsOnlyOnceEveryPausingPopupHasClosed) {
    Write("GUI/PausePopupGUI", Fading("PausePopupGUI"));
    Write("GUI/OtherPopupGUI", Fading("OtherPopupGUI"));
    Gui().Open<PausePopupGUI>();
    Gui().Open<OtherPopupGUI>();
    RunFor(0.6f);
    Gui().Close<PausePopupGUI>();
    RunFor(0.6f);
    // One popup is fully closed, but the other still holds its pause, so the scale must not go
    // back to 1 yet.
    EXPECT_EQ(Time::Scale(), 0);
    Gui().Close<OtherPopupGUI>();
    RunFor(0.6f);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GUIControllerTest, OpenedTwiceClosedOnceLeavesTheCountHighButReleasesThePause) {
    Write("GUI/PausePopupGUI", Fading("PausePopupGUI"));
    Gui().Open<PausePopupGUI>();
    // Counts the same popup a second time: the count stands at 2 and one Close brings it to 1. The
    // pause is not doubled, so that one Close is enough to set time running.
    Gui().Open<PausePopupGUI>();
    RunFor(0.6f);
    Gui().Close<PausePopupGUI>();
    RunFor(0.6f);
    EXPECT_EQ(BasePopupGUI::OpeningCount, 1);
    EXPECT_EQ(Time::Scale(), 1);

    // The count goes from 1 to 0, and the scale stays at 1 because this popup no longer holds a
    // pause.
    Gui().Close<PausePopupGUI>();  // already closed: hides and counts down again
    RunFor(0.6f);
    EXPECT_EQ(BasePopupGUI::OpeningCount, 0);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GUIControllerTest, CloseDuringTheShowEndsClosedWithoutOnOpened) {
    Write("GUI/PausePopupGUI", Fading("PausePopupGUI"));
    PausePopupGUI* popup = Gui().Open<PausePopupGUI>();
    // Comes before any frame has run, so the show is cut off at its very start.
    Gui().Close<PausePopupGUI>();
    // Covers a full show and a full hide, 0.5 s each, so a late OnOpened from the abandoned show
    // would have been noticed.
    RunFor(1.2f);
    EXPECT_EQ(popup->opened, 0);
    EXPECT_FALSE(popup->Owner().ActiveSelf());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GUIControllerTest, APausePopupGivesItsOwnPauseBackAtCloseAndThePopupsAtTheHidesEnd) {
    Write("GUI/HoldGUI", Fading("HoldGUI"));  // pauseGame is set too: two pauses
    Gui().Open<HoldGUI>();
    TimeSystem& time = JVEManager::Ins()->Time();
    // One pause belongs to the pause screen itself and the other to the pauseGame flag in the
    // template. They are given back at different moments.
    EXPECT_EQ(time.numPaused, 2);
    RunFor(0.6f);
    Gui().Close<HoldGUI>();
    EXPECT_EQ(time.numPaused, 1) << "its own pause ends as the hide starts";
    // One pause out of two is still held, and a single one is enough to keep game time at 0.
    EXPECT_EQ(Time::Scale(), 0);
    RunFor(0.6f);
    EXPECT_EQ(time.numPaused, 0);
    EXPECT_EQ(Time::Scale(), 1);

    // Reopening takes both pauses again. The two closes follow without a frame between them, so
    // the second one arrives while the first hide has barely begun.
    Gui().Open<HoldGUI>();
    Gui().Close<HoldGUI>();
    Gui().Close<HoldGUI>();  // a second close has no pause of its own left to give
    RunFor(1.2f);
    EXPECT_EQ(time.numPaused, 0);
}

}  // namespace
}  // namespace clackrun::testing
