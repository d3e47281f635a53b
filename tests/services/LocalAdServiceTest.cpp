#include "services/ads/LocalAdService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/LocalServiceSettings.h"
#include "services/ServiceQueue.h"

namespace clackrun {
namespace {

class LocalAdServiceTest : public ::testing::Test {
protected:
    LocalAdServiceTest() : ads(settings, queue) {
        ads.SetScreenSize(1280, 720);
        ads.fullScreenChanged.Add([this](bool shown) { journal.push_back(shown ? "pause" : "resume"); });
    }
    void Tick(double seconds = 0.1) {
        queue.Tick(seconds);
        ads.Tick(seconds);
    }
    void Watch(AdFormat format) {
        AdCallbacks cb;
        auto note = [this](const char* what) { return [this, what](const AdInfo&) { journal.push_back(what); }; };
        cb.loaded = note("loaded");
        cb.displayed = note("displayed");
        cb.clicked = note("clicked");
        cb.hidden = note("hidden");
        cb.rewarded = note("rewarded");
        cb.revenuePaid = note("revenue");
        cb.loadFailed = [this](const std::string&, const AdError& e) { journal.push_back("loadFailed " + e.code); };
        cb.displayFailed = [this](const AdInfo&, const AdError& e) { journal.push_back("displayFailed " + e.code); };
        ads.SetCallbacks(format, cb);
    }
    void Ready(AdFormat format) {
        ads.Initialise({});
        Tick();
        Watch(format);
        ads.Load(format, "unit");
        Tick(settings.ads.loadSeconds);
        journal.clear();
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    LocalServiceSettings settings;
    ServiceQueue queue;
    LocalAdService ads;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(LocalAdServiceTest, WatchedRewardedAdDisplaysPausesCountsDownResumesRewardsThenCloses) {
    Ready(AdFormat::Rewarded);
    ASSERT_TRUE(ads.IsReady(AdFormat::Rewarded, "unit"));
    ads.Show(AdFormat::Rewarded, "unit", "add_speed");
    EXPECT_TRUE(Take().empty()) << "nothing is answered inside the call";
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "unit"));
    Tick();
    EXPECT_EQ(Take(), (Journal{"displayed", "revenue", "pause"}));
    EXPECT_EQ(ads.FullScreen(), AdFormat::Rewarded);
    Tick(2.5);
    EXPECT_TRUE(Take().empty());
    EXPECT_NEAR(ads.Screen().secondsLeft, 0.4, 1e-4);
    Tick(0.5);
    EXPECT_EQ(Take(), (Journal{"resume", "rewarded", "hidden"}));
    EXPECT_FALSE(ads.FullScreen());
}

TEST_F(LocalAdServiceTest, CloseButtonEndsEarlyWithoutRewardAndABodyTapIsAClick) {
    Ready(AdFormat::Rewarded);
    ads.Show(AdFormat::Rewarded, "unit", "p");
    Tick();
    Take();
    EXPECT_TRUE(ads.Press({640, 360}));
    EXPECT_EQ(Take(), (Journal{"clicked"}));
    glm::vec4 close = ads.Screen().closeButton;
    EXPECT_TRUE(ads.Press({close.x + close.z / 2, close.y + close.w / 2}));
    EXPECT_EQ(Take(), (Journal{"resume", "hidden"}));
}

TEST_F(LocalAdServiceTest, FailuresComeThroughTheCallbacksInALaterTick) {
    struct Case {
        const char* name;
        std::function<void(LocalServiceSettings&)> set;
        Journal afterLoad;
        Journal afterShow;
    };
    std::vector<Case> cases = {
        {"no fill",
         [](LocalServiceSettings& s) { s.ads.interstitial.fill = false; },
         {"loadFailed NoFill"},
         {"displayFailed AdNotReady"}},
        {"display fails",
         [](LocalServiceSettings& s) { s.ads.interstitial.displayFails = true; },
         {"loaded"},
         {"displayFailed DisplayFailed"}},
    };
    for (const Case& c : cases) {
        LocalServiceSettings s;
        c.set(s);
        ServiceQueue q;
        LocalAdService local(s, q);
        std::vector<std::string> seen;
        AdCallbacks cb;
        cb.loaded = [&](const AdInfo&) { seen.push_back("loaded"); };
        cb.loadFailed = [&](const std::string&, const AdError& e) { seen.push_back("loadFailed " + e.code); };
        cb.displayFailed = [&](const AdInfo&, const AdError& e) { seen.push_back("displayFailed " + e.code); };
        local.SetCallbacks(AdFormat::Interstitial, cb);
        local.Initialise({});
        q.Tick(0.1);
        local.Load(AdFormat::Interstitial, "unit");
        q.Tick(0.1);
        q.Tick(0.2);
        EXPECT_EQ(std::exchange(seen, {}), c.afterLoad) << c.name;
        local.Show(AdFormat::Interstitial, "unit", "p");
        EXPECT_TRUE(seen.empty()) << c.name;
        q.Tick(0.1);
        EXPECT_EQ(seen, c.afterShow) << c.name;
        EXPECT_FALSE(local.FullScreen()) << c.name;
    }
}

TEST_F(LocalAdServiceTest, AnSdkThatNeverInitialisesFailsEveryLoad) {
    settings.ads.initialises = false;
    bool initialised = false;
    ads.Initialise([&] { initialised = true; });
    Watch(AdFormat::AppOpen);
    ads.Load(AdFormat::AppOpen, "unit");
    Tick(1);
    Tick(1);
    EXPECT_FALSE(initialised);
    EXPECT_EQ(Take(), (Journal{"loadFailed SdkNotInitialized"}));
}

TEST_F(LocalAdServiceTest, ViewsLoadOnceShowWithRevenueAndTakeTapsOnlyWhileVisible) {
    ads.Initialise({});
    Tick();
    Watch(AdFormat::Banner);
    std::vector<AdCall> calls;
    ads.called.Add([&](const AdCall& c) { calls.push_back(c); });
    ads.CreateView(AdFormat::Banner, "banner", AdPosition::BottomCenter);
    ads.CreateView(AdFormat::Banner, "banner", AdPosition::BottomCenter);
    Tick(0.3);
    EXPECT_EQ(Take(), (Journal{"loaded"}));
    EXPECT_FALSE(ads.Press({640, 10})) << "hidden";
    ads.ShowView(AdFormat::Banner);
    Tick();
    EXPECT_EQ(Take(), (Journal{"revenue"}));
    EXPECT_TRUE(ads.Press({640, 10}));
    EXPECT_FALSE(ads.Press({640, 400}));
    EXPECT_EQ(Take(), (Journal{"clicked"}));
    ads.HideView(AdFormat::Banner);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].call, "load");
    EXPECT_EQ(calls[1].call, "show");
    EXPECT_EQ(calls[2].call, "hide");
}

}  // namespace
}  // namespace clackrun
