/*
 * Drives the ad manager through virtual frames against a local ad service and checks the answers
 * callers get, the ad on screen and the values saved in the preference store. A fixture test
 * builds the manager with Make or Started, then steps until a condition holds. Provider ticks go
 * on while a full-screen ad is up but game frames do not. Provider settings are changed before the
 * manager is built, because loading begins at start-up.
 */
#include "publisher/ads/AdManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PublisherFixture.h"
#include "engine/core/Time.h"
#include "publisher/remote_config/RemoteConfigManager.h"

namespace clackrun::testing {
namespace {

class AdManagerTest : public PublisherTest {
protected:
    // configure runs after the components are added and before they are created, so its values are
    // in place when start-up code reads them. The emptiness check is needed because calling an
    // empty std::function throws.
    AdManager& Make(std::function<void(AdManager&)> configure = {}) {
        SceneObject& o = Spawn<RemoteConfigManager, AdManager>("Publisher", [&](SceneObject& root) {
            AdManager& ads = *root.GetComponent<AdManager>();
            ads.AndroidConfigs.Applovin.MrecID = "mrec";
            if (configure) configure(ads);
        });
        return *o.GetComponent<AdManager>();
    }
    // Past the start-up app-open ad, with every format loaded.
    AdManager& Started() {
        AdManager& ads = Make();
        // ASSERT macros cannot be used in a function that returns a value, so a timeout here is
        // recorded and the test goes on with a manager that is not ready.
        EXPECT_TRUE(StepUntil([&] { return ads.IsAOAShowed() && ads.IsRewardedReady() && ads.IsInterReady(); }));
        return ads;
    }
};

TEST_F(AdManagerTest, RewardedAdPaysOnceOneFrameAfterTheRewardAndNothingWhenClosedEarly) {
    AdManager& ads = Started();
    std::vector<bool> results;
    ads.ShowRewardedVideo("add_speed", [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(ads.IsRewardedBusy());
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, (std::vector<bool>{true}));
    StepSeconds(1);
    EXPECT_EQ(results.size(), 1u);

    ASSERT_TRUE(StepUntil([&] { return ads.IsRewardedReady(); }));
    ads.ShowRewardedVideo("add_speed", [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(StepUntil([&] { return services->Ads().FullScreen().has_value(); }));
    // The rectangle begins with its corner, so adding 1 to x and y lands just inside the button
    // and ends the ad before the reward is earned.
    glm::vec4 close = services->Ads().Screen().closeButton;
    services->Ads().Press({close.x + 1, close.y + 1});
    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
    EXPECT_FALSE(results[1]);
}

TEST_F(AdManagerTest, RewardedRequestsAnsweredAtOnceLeaveNothingPending) {
    // No frame is stepped in this test, so both answers must come from inside ShowRewardedVideo
    // itself.
    AdManager& ads = Make();
    std::vector<bool> results;
    ads.ShowRewardedVideo("p", [&](bool ok) { results.push_back(ok); });  // nothing loaded yet
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(ads.IsRewardedBusy());
    EXPECT_FALSE(ads.triggerCompleteMethod);
    ads.IsCheating = true;
    ads.ShowRewardedVideo("p", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(ads.IsRewardedBusy());
}

TEST_F(AdManagerTest, ASecondRewardedRequestWhileOneIsUnderWayIsRefusedAndTheFirstKeepsItsCallback) {
    AdManager& ads = Started();
    std::vector<std::string> results;
    ads.ShowRewardedVideo("first", [&](bool ok) { results.push_back(ok ? "first paid" : "first unpaid"); });
    ads.ShowRewardedVideo("second", [&](bool ok) { results.push_back(ok ? "second paid" : "second refused"); });
    // The refusal arrives inside the second call, before any frame, so it is entry 0 and the first
    // request's payment becomes entry 1.
    EXPECT_EQ(results, (std::vector<std::string>{"second refused"}));
    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results[1], "first paid");
}

TEST_F(AdManagerTest, InterstitialPacingAndCallbacks) {
    AdManager& ads = Started();
    int closed = 0;
    // Not yet 60 s since start: refused, and answered one frame later.
    ads.ShowFull("close_gift", [&] { ++closed; });
    EXPECT_EQ(closed, 0);
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(services->Ads().FullScreen());

    // A second request before the first is answered replaces its callback.
    int first = 0, second = 0;
    ads.ShowFull("a", [&] { ++first; });
    ads.ShowFull("b", [&] { ++second; });
    Step(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // The limit is checked on both sides: refused at 59 s after lastTimeShowFull, allowed at 60 s.
    // The field is read again on each step, so the wait follows the manager's own timestamp.
    StepUntil([&] { return Time::RealTime() >= ads.lastTimeShowFull + 59; }, 120);
    EXPECT_FALSE(ads.CanShowFull());
    StepUntil([&] { return Time::RealTime() >= ads.lastTimeShowFull + 60; }, 5);
    EXPECT_TRUE(ads.CanShowFull());
    // A request 19 s ago blocks the interstitial although the 60 s gap has passed. Setting the
    // field to 0 below moves that request far enough back to lift the block.
    ads.lastTimeShowAOA = static_cast<float>(Time::RealTime()) - 19;
    EXPECT_FALSE(ads.CanShowFull()) << "too soon after an app-open request";
    ads.lastTimeShowAOA = 0;
    ads.ShowFull("close_gift", [&] { ++closed; });
    EXPECT_TRUE(StepUntil([&] { return services->Ads().FullScreen() == AdFormat::Interstitial; }));
    EXPECT_TRUE(StepUntil([&] { return closed == 2; }));
    // Four requests were made in this test, and the three refused ones do not add to the stored
    // count.
    EXPECT_EQ(prefs->GetInt("NumInterShowed"), 1);
}

TEST_F(AdManagerTest, AnInterstitialThatFailsToDisplayAnswersItsCallerAndLogsNoError) {
    // Loading still works and only the display fails, so Started can reach its ready state and
    // ShowFull has an ad to try.
    services->Settings().ads.interstitial.displayFails = true;
    AdManager& ads = Started();
    StepUntil([&] { return ads.CanShowFull(); }, 120);
    std::vector<LogLevel> levels;
    int sink = Log::AddSink([&](const LogLine& line) { levels.push_back(line.level); });
    int closed = 0;
    ads.ShowFull("close_gift", [&] { ++closed; });
    // The result is kept in a variable so that the sink, which refers to levels, is removed before
    // the checks run.
    bool answered = StepUntil([&] { return closed == 1; });
    Log::RemoveSink(sink);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(services->Ads().FullScreen());
    EXPECT_EQ(std::count(levels.begin(), levels.end(), LogLevel::Error), 0);
}

// With no fill, each failed load raises curRetryFull. Four failures give three gaps: the wait goes
// from 2 to 4 to 8 game seconds, and each gap also includes the loadSeconds the next attempt takes
// to fail.
TEST_F(AdManagerTest, InterstitialLoadFailuresRetryAfterDoublingGameSeconds) {
    services->Settings().ads.interstitial.fill = false;
    AdManager& ads = Make();
    ASSERT_TRUE(StepUntil([&] { return ads.curRetryFull == 1; }));
    std::vector<double> failures{Time::GameTime()};
    while (failures.size() < 4) {
        int before = ads.curRetryFull;
        ASSERT_TRUE(StepUntil([&] { return ads.curRetryFull > before; }, 40));
        failures.push_back(Time::GameTime());
    }
    for (size_t i = 1; i < failures.size(); ++i) {
        double expected = std::pow(2.0, static_cast<double>(i)) + services->Settings().ads.loadSeconds;
        EXPECT_NEAR(failures[i] - failures[i - 1], expected, 0.05) << i;
    }
}

TEST_F(AdManagerTest, RemoteSettingsAreCleanedParsedAndStoredAndBadOnesKeepTheCurrent) {
    services->Settings().remoteConfig.values["test_android"] =
        "{\"TimeBetweenShowFull\": 30,\r\n \"IsShowAOA\": false}";
    AdManager& ads = Make();
    ASSERT_TRUE(StepUntil([&] { return ads.SettingComplete(); }));
    EXPECT_EQ(ads.RemoteSettings.TimeBetweenShowFull, 30);
    EXPECT_EQ(ads.RemoteSettings.MaxClickFull, 5);
    EXPECT_FALSE(ads.RemoteSettings.IsShowAOA);
    std::string stored = prefs->GetString("Settings");
    EXPECT_EQ(stored.find('\r'), std::string::npos);
    EXPECT_NE(stored.find("\"TimeBetweenShowFull\":30"), std::string::npos);

    // Next start: the stored settings serve until the fetch; a malformed fetch keeps them.
    LocalServiceSettings next;
    next.remoteConfig.values["test_android"] = "{not json";
    // The preference store survives NewProcess but the runtime and its objects do not, so ads must
    // not be used from here on.
    NewProcess(next);
    LogCapture log;
    AdManager& again = Make();
    EXPECT_EQ(again.RemoteSettings.TimeBetweenShowFull, 30);
    // A malformed value still completes the settings step, so code that waits for SettingComplete
    // is not held up.
    ASSERT_TRUE(StepUntil([&] { return again.SettingComplete(); }));
    EXPECT_EQ(again.RemoteSettings.TimeBetweenShowFull, 30);
    EXPECT_TRUE(log.Contains("unreadable", LogLevel::Error));
    EXPECT_TRUE(RemoteConfigManager::Ins()->IsFetchedDatas());
}

TEST(AdsRemoteSettingTest, NumbersPastTheirFieldsRangeAreTheWrongKind) {
    AdsRemoteSetting base;
    // 1e300 is too large for a float and 1e10 for a 32-bit integer, and the last value is a number
    // in quotes. Each must be refused with a message, not narrowed or converted.
    for (const char* text : {R"({"MaxTimeLoadAOAInStart": 1e300})", R"({"TimeBetweenShowFull": 1e10})",
                             R"({"MaxTimeLoadAOAInStart": "13"})"}) {
        std::string error;
        EXPECT_FALSE(AdsRemoteSetting::FromJson(text, base, &error)) << text;
        EXPECT_NE(error.find("must be"), std::string::npos) << error;
    }
    auto read = AdsRemoteSetting::FromJson(R"({"MaxTimeLoadAOAInStart": 2.5})", base);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->MaxTimeLoadAOAInStart, 2.5f);
}

TEST_F(AdManagerTest, MalformedStoredSettingsGiveTheDefaults) {
    prefs->SetString("Settings", "[1, 2");
    LogCapture log;
    // The 99 is set before creation and stays, so the defaults are the values already on the
    // component. The log capture comes first because the bad text is read while the manager is
    // being built.
    AdManager& ads = Make([](AdManager& a) { a.RemoteSettings.TimeBetweenShowFull = 99; });
    EXPECT_EQ(ads.RemoteSettings.TimeBetweenShowFull, 99);
    EXPECT_TRUE(log.Contains("unreadable", LogLevel::Error));
}

TEST_F(AdManagerTest, StartUpWindowEndsWhenNoAppOpenAdIsOnScreen) {
    struct Case {
        const char* name;
        std::function<void(LocalServiceSettings&)> set;
        bool skipFirstSession;
        double showedBy;  // seconds after start
    };
    // Each case is checked 0.2 s before showedBy and 0.1 s after it. For 13.1 the window must
    // still be open at 12.9 s and over by 13.2 s.
    std::vector<Case> cases = {
        {"shown and closed", [](LocalServiceSettings&) {}, false, 1.35},
        {"no fill", [](LocalServiceSettings& s) { s.ads.appOpen.fill = false; }, false, 13.1},
        {"display fails", [](LocalServiceSettings& s) { s.ads.appOpen.displayFails = true; }, false, 13.1},
        {"first session skipped", [](LocalServiceSettings&) {}, true, 13.1},
        {"never initialised", [](LocalServiceSettings& s) { s.ads.initialises = false; }, false, 13.1},
    };
    for (const Case& c : cases) {
        LocalServiceSettings s;
        c.set(s);
        NewProcess(s);
        // The store outlives NewProcess. Without this, the IsSkippedAOA value of 1 from the
        // first-session case would remain in the never-initialised case, which expects 0.
        prefs->DeleteAll();
        AdManager& ads = Make([&](AdManager& a) { a.RemoteSettings.SkipAOAInFirstTimeLogin = c.skipFirstSession; });
        StepSeconds(c.showedBy - 0.2);
        EXPECT_FALSE(ads.IsAOAShowed()) << c.name;
        StepSeconds(0.3);
        EXPECT_TRUE(ads.IsAOAShowed()) << c.name;
        EXPECT_EQ(prefs->GetInt("IsSkippedAOA"), c.skipFirstSession ? 1 : 0) << c.name;
    }
}

TEST_F(AdManagerTest, ReturningToTheAppAfterAnAdShowsNoAppOpenAdAndConsumesTheLeaveMark) {
    AdManager& ads = Started();
    // Both times are moved far into the past so that a recent ad cannot be what holds back the
    // app-open ad; the leave mark has to do it.
    ads.lastTimeShowAOA = -100;
    ads.lastTimeCloseRewardInter = -100;
    ads.AdsLeaveApp();
    ads.AppFocus(false);
    ads.AppFocus(true);
    ads.AppFocus(false);
    ads.AppFocus(true);  // only the last return counts
    StepSeconds(0.3);
    EXPECT_FALSE(ads.IsAdsLeaveApp());
    EXPECT_FALSE(services->Ads().FullScreen());
    ads.AppFocus(true);
    EXPECT_TRUE(StepUntil([&] { return services->Ads().FullScreen() == AdFormat::AppOpen; }, 1));
}

TEST_F(AdManagerTest, BannerClicksUpToTheCapHideItForGood) {
    AdManager& ads = Started();
    ads.ActiveBanner(true);
    StepSeconds(0.5);
    LocalAdService& local = services->Ads();
    for (int i = 0; i < 5; ++i) {
        // The view must still exist before each of the five taps, so it is the fifth that hides
        // it. No frame runs in between, so hiding happens within the click.
        ASSERT_FALSE(local.Screen().views.empty()) << i;
        glm::vec4 r = local.Screen().views[0].rect;
        local.Press({r.x + 1, r.y + 1});
    }
    EXPECT_TRUE(local.Screen().views.empty());
    LogCapture log;
    ads.ShowBanner();
    EXPECT_TRUE(log.Contains("Can't Request Banner"));
}

}  // namespace
}  // namespace clackrun::testing
