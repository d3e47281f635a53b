/*
 * Checks that the teleport screen charges for a jump, gives the payment back when the jump does
 * not happen, and closes when it does. Screen opens the screen and then announces the world to it.
 * A test then taps a card's Wins or ads button and steps until the jump is done or refused.
 * Payment is taken before the outcome is known, so the tests look at the balance right after the
 * tap and again later. The player's z tells whether the jump took place.
 */
#include "ui/teleport/TeleportGUI.h"

#include <gtest/gtest.h>

#include "../../gameplay/teleport/TeleportFixture.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/ads/AdsSystem.h"
#include "library/gui/GUIController.h"
#include "publisher/ads/AdManager.h"
#include "ui/teleport/TeleportCard.h"

namespace clackrun::testing {
namespace {

// The shipped screen over the code-built world, whose stage 1 costs 5 Wins or 2 ad credits.
class TeleportGUITest : public TeleportTest {
protected:
    void SetUp() override {
        TeleportTest::SetUp();
        TweenRunner::Install(*runtime);  // the screens' show and hide
    }
    // The screen is opened first and the world raised second, so the announcement reaches a screen
    // that is already up. The Step gives it a frame to react before the cards are read.
    TeleportGUI& Screen(WorldContext& world) {
        TeleportGUI& gui = *GUIController::Ins()->Open<TeleportGUI>();
        AppManager::ActiveWorldChanged.Raise(&world);  // as the loader announces an entered world
        Step();
        return gui;
    }
    void StartAds() {
        services->Settings().ads.rewarded.seconds = 0.5;
        Spawn<RemoteConfigManager, AdManager, AdsSystem>("Ads");
        // Both conditions must hold before a test taps, so that a tap on the ads button finds a
        // rewarded ad ready.
        ASSERT_TRUE(StepUntil([] { return AdManager::Ins()->IsAOAShowed() && AdManager::Ins()->IsRewardedReady(); }));
    }
    // Cards stand in stage order: 0 is the lobby and 1 the first stage. The index is not checked,
    // so the screen must have been given its world first.
    TeleportCard& Card(TeleportGUI& gui, int stage) { return *gui.Cards()[static_cast<size_t>(stage)]; }
    // Watches the ad one tap on the ads button asks for.
    void WatchAd(TeleportCard& card) {
        // The tap must ask for an ad at once, so this helper suits a pool still below the price.
        // It ends by waiting for the next ad to load, which lets a test call it twice in a row.
        card.adsButton->Press();
        ASSERT_TRUE(AdsSystem::Ins()->IsWaitingForAd());
        ASSERT_TRUE(StepUntil([] { return !AdsSystem::Ins()->IsWaitingForAd(); }, 10));
        StepUntil([] { return AdManager::Ins()->IsRewardedReady(); }, 10);
    }
    float PlayerZ(WorldContext& world) { return world.Player()->GetTransform().Position().z; }
};

TEST_F(TeleportGUITest, EveryListedStageHasACardWithItsPriceAndPlacement) {
    WorldContext& world = World();
    TeleportGUI& gui = Screen(world);
    ASSERT_EQ(gui.Options().size(), 2u);
    TeleportCard& lobby = Card(gui, 0);
    TeleportCard& first = Card(gui, 1);
    EXPECT_EQ(lobby.costText->text, "Free");
    EXPECT_FALSE(lobby.adsButton->Owner().ActiveSelf()) << "no ad price";
    EXPECT_FALSE(lobby.winsIconRoot->ActiveSelf());
    EXPECT_EQ(first.titleText->text, "Stage 1");
    EXPECT_EQ(first.costText->text, "5 Wins");
    EXPECT_EQ(first.adsText->text, "0/2");
    EXPECT_EQ(first.RewardedAdLocation(), "world_01/teleport/world_01_stage_01");
    // A blank stage id falls back to the word "stage", so the location never ends in an empty
    // part.
    EXPECT_EQ(gui.BuildRewardedAdLocation("  "), "world_01/teleport/stage");
    EXPECT_TRUE(first.winsButton->interactable) << "also when the player cannot pay";
}

TEST_F(TeleportGUITest, WinsPayForAJumpAndAJumpThatIsRefusedGivesThemBack) {
    StartAnalytics();
    WorldContext& world = World(false);
    // 12 less the price of 5 leaves 7. The second tap falls while the first jump is under way and
    // must not take the balance to 2.
    WinsSystem::Ins()->AddWins(12.0);
    TeleportGUI& gui = Screen(world);
    Card(gui, 1).winsButton->Press();
    EXPECT_DOUBLE_EQ(WinsSystem::Ins()->CurrentWins().ToDouble(), 7.0);
    Card(gui, 1).winsButton->Press();
    EXPECT_DOUBLE_EQ(WinsSystem::Ins()->CurrentWins().ToDouble(), 7.0) << "a second tap while the first is under way";
    StepSeconds(0.3);
    EXPECT_FALSE(gui.Owner().ActiveInHierarchy());
    EXPECT_NEAR(PlayerZ(world), 25, 0.01f);
    EXPECT_EQ(Sent("teleport"), std::vector<std::string>{"world_01"});
    // The event's value is the world, and its second parameter names the stage that was reached.
    EXPECT_EQ(std::get<std::string>(sent.back().parameters[1].value), "world_01_stage_01");

    // Another teleport is still running when the jump is asked for.
    sent.clear();
    TeleportPresentationSystem::Ins()->useBlinkWhenTeleport = true;
    SceneObject& overlay = Spawn<Canvas, Image, CanvasGroup, TeleportBlinkScreen>("Overlay");
    TeleportPresentationSystem::Ins()->SetBlinkScreen(overlay.GetComponent<TeleportBlinkScreen>());
    Screen(world);
    // This teleport starts first and is still running when the card is tapped, which is what makes
    // the system refuse the card's jump.
    ASSERT_TRUE(world.TeleportSystem()->TeleportToDefault(TeleportReason::WinsClaim));
    Card(gui, 1).winsButton->Press();
    // The price is gone at first, 7 to 2, and comes back once the refusal is known. The sent
    // events stay empty because no jump was made from the card.
    EXPECT_DOUBLE_EQ(WinsSystem::Ins()->CurrentWins().ToDouble(), 2.0);
    StepSeconds(0.2);
    EXPECT_DOUBLE_EQ(WinsSystem::Ins()->CurrentWins().ToDouble(), 7.0) << "refunded";
    EXPECT_TRUE(Sent("teleport").empty());
    EXPECT_FALSE(gui.IsProcessingTeleportAction());

    // Short of Wins: nothing is spent and the screen stays.
    Screen(world);
    // 2 Wins short of the price of 5. No jump starts, so the screen has no reason to close.
    WinsSystem::Ins()->SetWins(BigNumber(3.0));
    Card(gui, 1).winsButton->Press();
    StepSeconds(0.2);
    EXPECT_TRUE(gui.Owner().ActiveInHierarchy());
    EXPECT_DOUBLE_EQ(WinsSystem::Ins()->CurrentWins().ToDouble(), 3.0);
}

TEST_F(TeleportGUITest, AdCreditsPayWhenThePoolReachesThePriceAndComeBackWhenTheScreenHasClosed) {
    StartAds();
    WorldContext& world = World(false);
    TeleportGUI& gui = Screen(world);
    // The pool goes from 0 to 1 of 2, which is progress and no jump. The second ad makes 2, and
    // these are spent at once.
    WatchAd(Card(gui, 1));
    EXPECT_EQ(AdsSystem::WatchCount(), 1);
    EXPECT_EQ(Card(gui, 1).adsText->text, "1/2");
    EXPECT_TRUE(gui.Owner().ActiveInHierarchy()) << "no jump yet";
    WatchAd(Card(gui, 1));
    EXPECT_EQ(AdsSystem::WatchCount(), 0);
    StepSeconds(0.3);
    EXPECT_NEAR(PlayerZ(world), 25, 0.01f);
    EXPECT_FALSE(gui.Owner().ActiveInHierarchy());

    // The player closes the screen while the paying ad is still on.
    AdsSystem::SetWatchCount(1);
    Screen(world);
    Card(gui, 1).adsButton->Press();
    ASSERT_TRUE(AdsSystem::Ins()->IsWaitingForAd());
    gui.Close();
    ASSERT_TRUE(StepUntil([] { return !AdsSystem::Ins()->IsWaitingForAd(); }, 10));
    Step(30);
    EXPECT_FALSE(gui.Owner().ActiveInHierarchy());
    EXPECT_EQ(AdsSystem::WatchCount(), 2) << "the price is given back, the watched credit kept";
    EXPECT_FALSE(world.TeleportSystem()->IsTeleporting());

    // With the pool already full a tap pays at once, without an ad.
    Screen(world);
    Card(gui, 1).adsButton->Press();
    EXPECT_EQ(AdsSystem::WatchCount(), 0);
    EXPECT_FALSE(AdsSystem::Ins()->IsWaitingForAd());
}

}  // namespace
}  // namespace clackrun::testing
