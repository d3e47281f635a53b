/*
 * Checks how AppRemoteDatas fills its tunables from remote config. One test stores the values as
 * text, spawns the component beside its manager and steps until the fetch is done. The other
 * spawns it alone and expects a logged error and unchanged defaults.
 */
#include "app/AppRemoteDatas.h"

#include <gtest/gtest.h>

#include "publisher/PublisherFixture.h"
#include "publisher/ads/AdManager.h"

namespace clackrun::testing {

class AppRemoteDatasTest : public PublisherTest {};

TEST_F(AppRemoteDatasTest, TheFiveTunablesFollowTheirRemoteKeys) {
    // Each value differs from the default where a default is checked (25 against 10, 4 against 2,
    // false against true), so a passing check cannot come from an untouched field.
    services->Settings().remoteConfig.values = {{"time_delay_show_gift", "45.5"},
                                                {"time_to_show_inter", "90"},
                                                {"level_show_rate", "4"},
                                                {"can_show_rate", "false"},
                                                {"win_boost", "25"}};
    SceneObject& o = Spawn<RemoteConfigManager, AdManager, AppRemoteDatas>("Publisher", [](SceneObject& o) {
        // Wired inside the callback because a missing manager is already reported by the time
        // Spawn returns, as the next test shows.
        o.GetComponent<AppRemoteDatas>()->remoteConfigManager = o.GetComponent<RemoteConfigManager>();
    });
    AppRemoteDatas& app = *o.GetComponent<AppRemoteDatas>();
    EXPECT_EQ(AppRemoteDatas::Ins(), &app);
    EXPECT_EQ(app.WinBoost, 10);  // until the fetch arrives
    ASSERT_TRUE(StepUntil([] { return RemoteConfigManager::Ins()->IsFetchedDatas(); }, 10));
    EXPECT_FLOAT_EQ(app.TimeDelayShowGift, 45.5f);
    EXPECT_FLOAT_EQ(app.TimeToShowInter, 90);
    EXPECT_EQ(app.LevelShowRate, 4);
    EXPECT_FALSE(app.CanShowRate);
    EXPECT_EQ(app.WinBoost, 25);
}

TEST_F(AppRemoteDatasTest, WithoutTheManagerItKeepsItsDefaultsAndSaysSo) {
    LogCapture log;
    AppRemoteDatas& app = *Spawn<AppRemoteDatas>("Publisher").GetComponent<AppRemoteDatas>();
    EXPECT_TRUE(log.Contains("[AppRemoteDatas] Assign Remote Config Manager.", LogLevel::Error));
    EXPECT_EQ(app.LevelShowRate, 2);
    EXPECT_TRUE(app.CanShowRate);
}

}  // namespace clackrun::testing
