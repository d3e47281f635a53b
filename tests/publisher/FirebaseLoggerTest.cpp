/*
 * Records the events that reach the local analytics service and checks their names, parameters and
 * order. SetUp adds a handler that copies each sent event into a list, and the tests raise ad
 * events or call the logger, step frames and search that list. Events are held until the remote
 * configuration fetch has ended, whether it worked or not, so a test has to step past that point
 * first.
 */
#include "publisher/analytics/FirebaseLogger.h"

#include <gtest/gtest.h>

#include "PublisherFixture.h"
#include "engine/core/Time.h"
#include "publisher/ads/AdManager.h"
#include "publisher/remote_config/RemoteConfigManager.h"
#include "services/analytics/LocalAnalyticsService.h"

namespace clackrun::testing {
namespace {

class FirebaseLoggerTest : public PublisherTest {
protected:
    void SetUp() override {
        // The base SetUp must run first because it creates the services. NewProcess replaces them,
        // so a test that calls it would have to add this handler again.
        PublisherTest::SetUp();
        services->Analytics().sent.Add([this](const AnalyticsEventRecord& e) { sent.push_back(e); });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& e : sent) names.push_back(e.name);
        return names;
    }
    std::vector<AnalyticsEventRecord> sent;
};

TEST(FirebaseAnaliticsExtensionTest, CleansEventNames) {
    // Letters become lower case and each run of other characters or underscores becomes one
    // underscore. A run at the end is kept as well, so "Show AOA ads!" ends in an underscore.
    for (auto [in, out] : {std::pair{"Show AOA ads!", "show_aoa_ads_"}, std::pair{"reach_level", "reach_level"},
                           std::pair{"a -- b", "a_b"}, std::pair{"Click__MREC", "click_mrec"}}) {
        EXPECT_EQ(FirebaseAnaliticsExtension::ToFireBaseEvent(in), out) << in;
    }
}

TEST_F(FirebaseLoggerTest, EventsWaitForConfigurationWithTheParametersOfTheirRequest) {
    services->Settings().remoteConfig.url = "http://127.0.0.1:9/slow";  // a fetch that ends in failure
    SceneObject& o = Spawn<RemoteConfigManager, AdManager, FirebaseLogger>("Publisher");
    FirebaseLogger& logger = *o.GetComponent<FirebaseLogger>();
    std::string level = "3";
    logger.LogEvent("Reach Level", AnalyticsParameter{"level_id", level});
    // The string changes while the event is still waiting. The event must be sent with "3", so its
    // value has to be taken at the time of the request.
    level = "4";
    Step();
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(StepUntil([&] { return !sent.empty(); }, 10));
    Step(2);
    std::vector<std::string> names = Names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "login");
    auto reach = std::find(names.begin(), names.end(), "reach_level");
    ASSERT_NE(reach, names.end());
    EXPECT_EQ(std::get<std::string>(sent[reach - names.begin()].parameters[0].value), "3");
    EXPECT_NE(std::find(names.begin(), names.end(), "player_login"), names.end());
    EXPECT_EQ(services->Analytics().UserProperty("sign_up_method"), "Google");
}

TEST_F(FirebaseLoggerTest, ThirdDisplaysAndEngagementMilestonesOneAFrame) {
    SceneObject& o = Spawn<RemoteConfigManager, AdManager, FirebaseLogger>("Publisher");
    FirebaseLogger& logger = *o.GetComponent<FirebaseLogger>();
    ASSERT_TRUE(StepUntil([&] { return AdManager::Ins()->IsAOAShowed(); }));  // no frames under the start-up ad
    // The third display raises the event and the fourth must not raise it again, so four displays
    // give a count of one.
    for (int i = 0; i < 4; ++i) AdManager::OnInterShowed.Raise();
    AdManager::OnCallShowAds.Raise("rewarded", "add_speed", false);
    Step(2);
    auto names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "impdau_inter_passed"), 1);
    auto show = std::find_if(sent.begin(), sent.end(), [](auto& e) { return e.name == "show_rewarded_ads"; });
    ASSERT_NE(show, sent.end());
    EXPECT_EQ(std::get<std::string>(show->parameters[0].value), "False");

    sent.clear();
    // Exactly 20 minutes have passed at this point, so several milestones are due together. They
    // come out in ascending order over the next frames, and twelve frames leave room for a repeat
    // to show up.
    logger.timeOpen = static_cast<float>(Time::RealTime()) - 20 * 60;  // 20 minutes went by in one frame
    std::vector<std::string> minutes;
    for (int i = 0; i < 12; ++i) {
        Step();
        // std::get throws if the parameter is not a string, so these frames must send only events
        // whose first parameter is text.
        for (auto& e : sent) minutes.push_back(std::get<std::string>(e.parameters[0].value));
        sent.clear();
    }
    EXPECT_EQ(minutes, (std::vector<std::string>{"3", "5", "8", "10", "15", "20"}))
        << "20 passes once real time moves on";
}

}  // namespace
}  // namespace clackrun::testing
