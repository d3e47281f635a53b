/*
 * Follows the rating prompt from the check that decides whether to ask, through the choice of
 * stars, to the store link and the caller's callback. It also covers the daily login count taken
 * at game start. Links are caught in a list instead of being opened, and the number of checks is
 * kept in the preferences. The callback has to arrive whether or not the popup is shown, because
 * the calling flow continues from it.
 */
#include "library/gui/RateGUI.h"

#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "engine/core/Strings.h"
#include "library/core/GameExtensions.h"
#include "library/core/PlayerDatas.h"
#include "library/gui/GUIController.h"

namespace clackrun::testing {
namespace {

// GUIAnim has no graphics to play here, so showing and closing finish inside the call and
// ActiveSelf can be read without running frames. The entries under stars and closeButton name a
// child and the component on it.
const char* kRatePopup = R"({"name": "Rate", "components": [{"type": "GUIAnim"},
    {"type": "RateGUI", "closeButton": "Close:Button", "stars": ["S1:RateStar", "S2:RateStar"]}],
  "children": [
    {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "S1", "components": [{"type": "RateStar"}]}, {"name": "S2", "components": [{"type": "RateStar"}]}]})";

class RateFlowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        GameExtensions::device.openUrl = [this](const std::string& url) { opened.push_back(url); };
    }
    void TearDown() override {
        // The device hooks are static and this one captures the fixture, so it must be cleared
        // before the fixture goes away.
        GameExtensions::device = {};
        GuiTest::TearDown();
    }
    // Also finds the popup while it is closed, which lets the tests ask whether it is showing.
    RateGUI* Popup() { return GUIController::Ins()->GetGUI<RateGUI>(); }
    std::vector<std::string> opened;
};

TEST_F(RateFlowTest, AsksOnTheFirstAndFifthCallOnly) {
    Write("GUI/RateGUI", kRatePopup);
    int finished = 0;
    std::vector<int> shownOn;
    for (int call = 1; call <= 6; ++call) {
        // On calls 1 and 5 the callback comes by way of closing the popup, on the others without
        // it, so six calls give six finishes.
        GameExtensions::CheckRateApp([&] { ++finished; });
        if (Popup()->Owner().ActiveSelf()) {
            shownOn.push_back(call);
            Popup()->Close();
        }
    }
    EXPECT_EQ(shownOn, (std::vector<int>{1, 5}));
    EXPECT_EQ(finished, 6);
    EXPECT_EQ(prefs.GetInt("rate_count"), 6);
}

TEST_F(RateFlowTest, WithoutAPopupTemplateTheFlowFinishesAtOnce) {
    LogCapture log;
    int finished = 0;
    // No template was written, so there is no popup to close; the flow must still call back or its
    // caller would wait forever.
    GameExtensions::CheckRateApp([&] { ++finished; });
    EXPECT_EQ(finished, 1);
}

TEST_F(RateFlowTest, FourStarsGoToTheStoreAndSecondChoicesAreIgnored) {
    Write("GUI/RateGUI", kRatePopup);
    std::vector<int> rates;
    // OnRate is static and the handler refers to a local vector, so it has to be removed before
    // the test ends.
    auto id = RateGUI::OnRate.Add([&](int stars) { rates.push_back(stars); });
    int finished = 0;
    GameExtensions::CheckRateApp([&] { ++finished; });
    Popup()->OnSelect(4);
    // Comes after 4 was already chosen; the list of rates stays {4}.
    Popup()->OnSelect(2);
    // A choice does not finish the flow at once: the callback comes between 0.4 s and 0.6 s after
    // it.
    RunFor(0.4f);
    EXPECT_EQ(finished, 0);
    RunFor(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/apps/details?id=com.clackrun.game"}));
    EXPECT_TRUE(PlayerDatas::IsRatedApp());
    EXPECT_EQ(rates, std::vector<int>{4});
    RateGUI::OnRate.Remove(id);

    // Runs up to call 5, the one on which a player who has not rated would be asked again.
    for (int call = 2; call <= 5; ++call) GameExtensions::CheckRateApp();
    EXPECT_FALSE(Popup()->Owner().ActiveSelf());  // rated players are not asked again
}

TEST_F(RateFlowTest, ThreeStarsOrTheCloseButtonOnlyClose) {
    Write("GUI/RateGUI", kRatePopup);
    std::vector<int> rates;
    auto id = RateGUI::OnRate.Add([&](int stars) { rates.push_back(stars); });
    GameExtensions::CheckRateApp();
    Popup()->OnSelect(3);
    RunFor(0.6f);
    EXPECT_FALSE(Popup()->Owner().ActiveSelf());
    // Opened directly, because a second CheckRateApp would not show the popup.
    Popup()->Open();
    Popup()->closeButton->Press();
    RateGUI::OnRate.Remove(id);
    // The close button reports 0 stars, so listeners can tell it from a real choice.
    EXPECT_EQ(rates, (std::vector<int>{3, 0}));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(PlayerDatas::IsRatedApp());
}

TEST_F(RateFlowTest, StartUpCountsOneLoginDayPerCalendarDay) {
    Time::SetStartDate(*Strings::ParseIsoDate("2026-03-01T12:00:00Z"));
    GameExtensions::OnGameStart();
    EXPECT_EQ(PlayerDatas::DayLogin(), 1);
    EXPECT_TRUE(GameExtensions::IsFirstSessionInDay);
    GameExtensions::OnGameStart();
    EXPECT_EQ(PlayerDatas::DayLogin(), 1);
    // Two days later the count rises by one: it counts days with a start, not days gone by.
    Time::SetStartDate(*Strings::ParseIsoDate("2026-03-03T12:00:00Z"));
    GameExtensions::OnGameStart();
    EXPECT_EQ(PlayerDatas::DayLogin(), 2);
    // The start date is static as well, so it is set back to the current time for whatever runs
    // next.
    Time::SetStartDate(std::chrono::system_clock::now());
}

}  // namespace
}  // namespace clackrun::testing
