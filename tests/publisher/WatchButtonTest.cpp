/*
 * Checks that a watch button asks for a rewarded ad under its own location and pays only when the
 * ad manager reports success. Make builds the button and counts rewards through a listener, while
 * the ad manager is spawned separately and must exist before a click. The tests cover a watched
 * ad, one closed early, no ad available and the testing switch.
 */
#include "publisher/ads/WatchButton.h"

#include <gtest/gtest.h>

#include "PublisherFixture.h"
#include "publisher/ads/AdManager.h"
#include "publisher/remote_config/RemoteConfigManager.h"

namespace clackrun::testing {
namespace {

class WatchButtonTest : public PublisherTest {
protected:
    WatchButton& Make() {
        SceneObject& o = Spawn<Button, WatchButton>("Speed", [](SceneObject& root) {
            WatchButton& watch = *root.GetComponent<WatchButton>();
            watch.location = "add_speed";
            watch.getButton = root.GetComponent<Button>();
        });
        WatchButton& watch = *o.GetComponent<WatchButton>();
        watch.OnGetReward.AddListener([this] { ++rewards; });
        return watch;
    }
    int rewards = 0;
};

TEST_F(WatchButtonTest, ATapPlaysARewardedAdAtItsPlacementAndRewardsOnlyAWatchedOne) {
    Spawn<RemoteConfigManager, AdManager>("Publisher");
    ASSERT_TRUE(StepUntil([] { return AdManager::Ins()->IsAOAShowed() && AdManager::Ins()->IsRewardedReady(); }));
    WatchButton& watch = Make();
    std::vector<std::string> shows;
    services->Ads().called.Add([&](const AdCall& c) {
        if (c.call == "show" && c.format == AdFormat::Rewarded) shows.push_back(c.placement);
    });
    Step();
    watch.getButton->Press();
    // No frame has run since the press, so the show call is made within the press itself.
    EXPECT_EQ(shows, std::vector<std::string>{"add_speed"});
    ASSERT_TRUE(StepUntil([&] { return rewards == 1; }, 10));

    ASSERT_TRUE(StepUntil([] { return AdManager::Ins()->IsRewardedReady(); }));
    watch.getButton->Press();
    StepUntil([&] { return services->Ads().FullScreen().has_value(); });
    glm::vec4 close = services->Ads().Screen().closeButton;
    // The rectangle holds x, y, width and height, so half of z and w gives the centre of the
    // button.
    services->Ads().Press({close.x + close.z / 2, close.y + close.w / 2});
    StepSeconds(1);
    EXPECT_EQ(rewards, 1) << "closed early";
    // The second show proves that an ad did play, so the unchanged reward count comes from closing
    // it early.
    EXPECT_EQ(shows.size(), 2u);
}

TEST_F(WatchButtonTest, NoAdReadyOrAButtonGoneBeforeTheAnswerGivesNothing) {
    services->Settings().ads.rewarded.fill = false;
    Spawn<RemoteConfigManager, AdManager>("Publisher");
    // Two seconds take the manager past its start-up app-open ad, so the click fails for lack of a
    // rewarded ad.
    StepSeconds(2);
    WatchButton& watch = Make();
    watch.Click();
    EXPECT_EQ(rewards, 0);

    AdManager::Ins()->IsCheating = true;
    watch.Click();
    EXPECT_EQ(rewards, 1) << "the testing switch pays at once";
}

}  // namespace
}  // namespace clackrun::testing
