/*
 * Checks when the loading screen closes, how its bar and the banner behave, and that the shipped
 * version of the screen covers everything else. Timing tests open the screen after creating an ad
 * manager, since the first opening waits for the start-up app-open ad to be over. One further test
 * covers the logger that passes ad revenue to the attribution service.
 */
#include "publisher/loading/LoadingGUI.h"

#include <gtest/gtest.h>

#include "PublisherFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "library/gui/GUIController.h"
#include "publisher/ads/AdManager.h"
#include "publisher/ads/AdjustLogger.h"
#include "publisher/remote_config/RemoteConfigManager.h"
#include "services/attribution/LocalAttributionService.h"

namespace clackrun::testing {
namespace {

class LoadingGUITest : public PublisherTest {
protected:
    LoadingGUI& Open() {
        Spawn<RemoteConfigManager, AdManager>("Publisher");
        LoadingGUI& screen = SceneObject::Create("Loading").AddComponent<LoadingGUI>();
        screen.Open();
        return screen;
    }
    // Seconds from now until the screen closes.
    double SecondsToClose(LoadingGUI& screen) {
        double start = Time::RealTime();
        // The 20 s limit leaves room for the longest run tested here, about 14 s.
        EXPECT_TRUE(StepUntil([&] { return !screen.IsOpen(); }, 20));
        return Time::RealTime() - start;
    }
};

TEST_F(LoadingGUITest, FirstStartEndsOneSecondAfterTheAppOpenAdAndLaterOpeningsAfterOneSecond) {
    LoadingGUI& screen = Open();
    ASSERT_TRUE(StepUntil([] { return AdManager::Ins()->IsAOAShowed(); }));
    double closedAfter = SecondsToClose(screen);
    EXPECT_NEAR(closedAfter, 1.0, 0.05);
    EXPECT_FLOAT_EQ(screen.FillAmount(), 1);
    EXPECT_TRUE(AdManager::Ins()->isBannerActive);

    bool ready = false;
    screen.SetWait([&] { return ready; }).Open();
    // After 1.5 s the one-second load is over, so the readiness test is all that keeps the screen
    // open. The banner stays off until the screen closes.
    StepSeconds(1.5);
    EXPECT_TRUE(screen.LoadEnded());
    EXPECT_TRUE(screen.IsOpen()) << "the readiness test still fails";
    EXPECT_FALSE(AdManager::Ins()->isBannerActive);
    ready = true;
    Step(2);
    EXPECT_FALSE(screen.IsOpen());
}

TEST_F(LoadingGUITest, WithNoAppOpenAdTheBarRunsToTheWindowAndClosesOnce) {
    services->Settings().ads.appOpen.fill = false;
    LoadingGUI& screen = Open();
    int bannerShows = 0;
    services->Ads().called.Add(
        [&](const AdCall& c) { bannerShows += c.call == "show" && c.format == AdFormat::Banner; });
    double closedAfter = SecondsToClose(screen);
    // With no ad to show, the start-up window lasts about 13 s, and the closing second that
    // follows it brings the total to 14.
    EXPECT_NEAR(closedAfter, 14.0, 0.1);
    // The extra time would let a second close show the banner again, which the count below would
    // reveal.
    StepSeconds(1.5);
    EXPECT_EQ(bannerShows, 1);
}

TEST_F(LoadingGUITest, ShippedScreenIsAnOpaqueBlockingBarOverEveryOtherScreen) {
    Content shipped(CLACKRUN_SOURCE_DIR "/content");
    Content::SetCurrent(&shipped);
    Spawn<RemoteConfigManager, AdManager>("Publisher");
    LoadingGUI* screen = GUIController::Ins()->Open<LoadingGUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Anim(), nullptr) << "no show animation";
    ASSERT_TRUE(screen->loadImage);
    EXPECT_EQ(screen->loadImage->type, ImageType::Filled);

    // Every point of the window lands on the screen, and nothing it draws lets the world through.
    for (glm::vec2 p : {glm::vec2(1, 1), glm::vec2(640, 360), glm::vec2(1279, 719), glm::vec2(640, 5)}) {
        UiHit hit = EventSystem::Raycast(p);
        ASSERT_TRUE(hit.canvas) << p.x << "," << p.y;
        EXPECT_EQ(hit.canvas, screen->MainCanvas());
    }
    for (Canvas* c : Canvas::All()) {
        if (c == screen->MainCanvas()) continue;
        EXPECT_LT(c->SortingOrder(), screen->MainCanvas()->SortingOrder());
    }
    // The font check sits inside a loop that may match nothing. This flag makes the test fail if
    // the title is absent.
    bool titled = false;
    for (const UiElementInfo& e : UISystem::ListElements()) {
        if (e.text != "Clackrun") continue;
        titled = true;
        EXPECT_EQ(e.object->GetComponent<Text>()->GetFont(), Font::Find("display"));
    }
    EXPECT_TRUE(titled);

    StepSeconds(1);
    EXPECT_GT(screen->loadImage->fillAmount, 0);
    EXPECT_FLOAT_EQ(screen->loadImage->fillAmount, screen->FillAmount());
    ASSERT_TRUE(StepUntil([&] { return !screen->IsOpen(); }, 20));
    EXPECT_FLOAT_EQ(screen->loadImage->fillAmount, 1);
    EXPECT_EQ(GUIController::Ins()->Open<LoadingGUI>(), screen) << "the one copy is kept";
    EXPECT_FLOAT_EQ(screen->loadImage->fillAmount, 0);
    // The content is a local object, so it is withdrawn and the runtime that used it is destroyed
    // before it goes out of scope. TearDown would come too late for that.
    Content::SetCurrent(nullptr);
    runtime.reset();
}

TEST_F(LoadingGUITest, AdjustLoggerForwardsEachRevenueReportWithAFreshDeduplicationId) {
    SceneObject& o = Spawn<AdjustLogger>(
        "Attribution", [](SceneObject& root) { root.GetComponent<AdjustLogger>()->revenueEventToken = "rev"; });
    Step();
    AdInfo info;
    info.revenue = 0.25;
    AdManager::OnApplovinAdsRevenuePaid.Raise(info);
    AdManager::OnApplovinAdsRevenuePaid.Raise(info);
    // Two reports give four records because each one adds two while a revenue event token is set.
    // With the token cleared below, a report adds only one, which makes five.
    EXPECT_EQ(services->Attribution().Records(), 4);
    std::string a = AdjustLogger::NewUuid(), b = AdjustLogger::NewUuid();
    EXPECT_EQ(a.size(), 36u);
    // A UUID is 32 hex digits and 4 hyphens, 36 characters in all, grouped 8-4-4-4-12. Index 14 is
    // the first digit of the third group, which holds the version, here 4 for random.
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(a, b);
    o.GetComponent<AdjustLogger>()->revenueEventToken.clear();
    AdManager::OnApplovinAdsRevenuePaid.Raise(info);
    EXPECT_EQ(services->Attribution().Records(), 5);
}

}  // namespace
}  // namespace clackrun::testing
