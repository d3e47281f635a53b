/*
 * Exercises the pool of watched-ad credits that pays for unlocks. Each test calls Start, which
 * decides how rewarded ads behave before the publisher objects are spawned, and then spends
 * through SpendAds, directly or by way of Attempt. The fixture collects the counts sent by
 * OnUpdateWatchCount, so a test can check the order of credits and payments as well as the final
 * WatchCount.
 */
#include "gameplay/ads/AdsSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "gameplay/GameplayFixture.h"
#include "publisher/ads/AdManager.h"

namespace clackrun::testing {
namespace {

class AdsSystemTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // The event is static and outlives this fixture, so the id is kept for TearDown. A handler
        // left behind would push into a destroyed vector when a later test changes the pool.
        counts = AdsSystem::OnUpdateWatchCount.Add([this](int n) { events.push_back(n); });
    }
    void TearDown() override {
        AdsSystem::OnUpdateWatchCount.Remove(counts);
        GameplayTest::TearDown();
    }
    AdsSystem& Start(bool fill = true) {
        services->Settings().ads.rewarded.fill = fill;
        services->Settings().ads.rewarded.seconds = 0.5;
        Spawn<RemoteConfigManager, AdManager, AdsSystem>("Publisher");
        // Without fill no ad becomes ready, so waiting for one would only fail the test here.
        if (fill) {
            EXPECT_TRUE(StepUntil([] { return AdManager::Ins()->IsRewardedReady(); }));
        }
        StepSeconds(1);
        return *AdsSystem::Ins();
    }
    // One attempt, stepped until its completion; the text records what ran, in order.
    std::string Attempt(AdsSystem& ads, int required) {
        std::string calls;
        bool done = false;
        ads.SpendAds(
            required, "place", [&] { calls += "paid "; },
            [&](bool watched) {
                calls += watched ? "watched" : "not watched";
                done = true;
            });
        EXPECT_TRUE(StepUntil([&] { return done; }, 10));
        // Gives the next ad time to load, so that attempts can follow one another. The result is
        // not asserted, because without fill this wait simply runs out.
        StepUntil([] { return AdManager::Ins()->IsRewardedReady(); }, 10);
        return calls;
    }
    Event<int>::Id counts{};
    std::vector<int> events;
};

TEST_F(AdsSystemTest, EachWatchedAdAddsACreditAndTheUnlockIsPaidWhenThePoolReachesItsPrice) {
    AdsSystem& ads = Start();
    EXPECT_EQ(Attempt(ads, 3), "watched");
    EXPECT_EQ(Attempt(ads, 3), "watched");
    EXPECT_EQ(Attempt(ads, 3), "paid watched");
    // Three ads give four events: the credits count 1, 2, 3, and paying the price of 3 takes the
    // pool to 0.
    EXPECT_EQ(events, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(AdsSystem::WatchCount(), 0);
}

TEST_F(AdsSystemTest, CreditsInThePoolPayAtOnceWithoutAnAd) {
    AdsSystem& ads = Start();
    // Setting the pool silently sends no event, so events later holds just the 3 left after paying
    // 2 out of 5.
    AdsSystem::SetWatchCountSilently(5);
    std::string calls;
    ads.SpendAds(
        2, "place", [&] { calls += "paid "; }, [&](bool watched) { calls += watched ? "done" : "no"; });
    EXPECT_EQ(calls, "paid done") << "inside the call";
    EXPECT_EQ(AdsSystem::WatchCount(), 3);
    ads.SpendAds(-4, "place", [&] { calls += " free"; });
    EXPECT_EQ(calls, "paid done free");
    EXPECT_EQ(events, (std::vector<int>{3})) << "a free unlock changes nothing";
    EXPECT_FALSE(ads.IsWaitingForAd());
}

TEST_F(AdsSystemTest, AnAdThatIsNotWatchedLeavesThePoolAsItWas) {
    AdsSystem& ads = Start(false);
    AdsSystem::SetWatchCountSilently(1);
    EXPECT_EQ(Attempt(ads, 2), "not watched");
    EXPECT_EQ(AdsSystem::WatchCount(), 1);
    EXPECT_TRUE(events.empty());
    // A negative stored count reads as an empty pool, not as a debt.
    prefs->SetInt(AdsSystem::WatchCountKey, -7);
    EXPECT_EQ(AdsSystem::WatchCount(), 0);
}

TEST_F(AdsSystemTest, ASecondAttemptWhileAnAdIsPendingOnlyReportsFailureAndTheFirstStillPays) {
    AdsSystem& ads = Start();
    std::string first, second;
    ads.SpendAds(
        1, "first", [&] { first += "paid "; }, [&](bool w) { first += w ? "watched" : "no"; });
    ASSERT_TRUE(ads.IsWaitingForAd());
    ads.SpendAds(
        1, "second", [&] { second += "paid "; }, [&](bool w) { second += w ? "watched" : "no"; });
    EXPECT_EQ(second, "no") << "at once, without replacing the first";
    ASSERT_TRUE(StepUntil([&] { return !first.empty(); }, 10));
    EXPECT_EQ(first, "paid watched");
    EXPECT_EQ(second, "no");
}

TEST_F(AdsSystemTest, TheCreditOfAnAskerGoneBeforeTheReplyStaysInThePool) {
    AdsSystem& ads = Start();
    SceneObject& card = Spawn<Button>("Card");
    bool called = false;
    // This overload ties the request to a component. Once that object is destroyed neither
    // callback runs, but the ad was watched, so its credit still counts.
    ads.SpendAds(
        *card.GetComponent<Button>(), 1, "card", [&] { called = true; }, [&](bool) { called = true; });
    ASSERT_TRUE(ads.IsWaitingForAd());
    SceneObject::Destroy(card);
    ASSERT_TRUE(StepUntil([&] { return !ads.IsWaitingForAd(); }, 10));
    EXPECT_FALSE(called);
    EXPECT_EQ(AdsSystem::WatchCount(), 1);
}

}  // namespace
}  // namespace clackrun::testing
