#include "publisher/loading/LoadingGUI.h"

#include <gtest/gtest.h>

#include "PublisherFixture.h"
#include "engine/core/Time.h"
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
    EXPECT_NEAR(closedAfter, 14.0, 0.1);
    StepSeconds(1.5);
    EXPECT_EQ(bannerShows, 1);
}

TEST_F(LoadingGUITest, AdjustLoggerForwardsEachRevenueReportWithAFreshDeduplicationId) {
    SceneObject& o = Spawn<AdjustLogger>(
        "Attribution", [](SceneObject& root) { root.GetComponent<AdjustLogger>()->revenueEventToken = "rev"; });
    Step();
    AdInfo info;
    info.revenue = 0.25;
    AdManager::OnApplovinAdsRevenuePaid.Raise(info);
    AdManager::OnApplovinAdsRevenuePaid.Raise(info);
    EXPECT_EQ(services->Attribution().Records(), 4);
    std::string a = AdjustLogger::NewUuid(), b = AdjustLogger::NewUuid();
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(a, b);
    o.GetComponent<AdjustLogger>()->revenueEventToken.clear();
    AdManager::OnApplovinAdsRevenuePaid.Raise(info);
    EXPECT_EQ(services->Attribution().Records(), 5);
}

}  // namespace
}  // namespace clackrun::testing
