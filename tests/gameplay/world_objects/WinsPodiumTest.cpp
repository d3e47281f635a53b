/*
 * Steps a player onto a reward pad and checks that the Wins arrive once per claim and only after
 * the teleport home. The pad's zone starts a claim, the teleport system carries the player away,
 * and the payment follows when the move is done. The tests use a world whose teleport completes
 * within the call and one where it takes time, which lets them interrupt a claim halfway. Others
 * cover the premium boost, a pad gated by an ad, and a player who was still on a belt.
 */
#include "gameplay/world_objects/WinsPodium.h"

#include <gtest/gtest.h>

#include "../teleport/TeleportFixture.h"
#include "app/AppRemoteDatas.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/world_objects/Treadmill.h"

namespace clackrun::testing {
namespace {

// A pad in a bound first world; the player steps on it through its zone.
class WinsPodiumTest : public TeleportTest {
protected:
    WinsPodium& Pad(WorldContext& world, const char* reward, bool premium = false) {
        SceneObject& o = SceneObject::Create("Podium", &world.GetTransform());
        o.SetActive(false);
        auto& zone = o.AddComponent<WorldTriggerZone>();
        auto& pad = o.AddComponent<WinsPodium>();
        pad.rewardArea = zone;
        pad.rewardLabelText = SceneObject::Create("Label", &o.GetTransform()).AddComponent<WorldText>();
        pad.winsReward = reward;
        pad.isPremium = premium;
        o.SetActive(true);
        // Binding works on the whole scene and not on one pad, so it has to come after the pad has
        // been created.
        WinsPodium::BindScene(world.Owner().GetScene(), WinsSystem::Ins(), world.StageSystem(), world.TeleportSystem());
        return pad;
    }
    void StepOn(WorldContext& world, WinsPodium& pad) {
        Transform& player = world.Player()->GetTransform();
        // Sends no exit, as a claim is expected to empty the zone itself when it moves the player.
        pad.RewardArea()->HandleContact(&player);
    }
    double Wins() { return WinsSystem::Ins()->CurrentWins().ToDouble(); }
};

TEST_F(WinsPodiumTest, AClaimTeleportsHomeThenPaysAndTheReentryIsBlockedForASecond) {
    // With false the teleport runs to its end inside the contact call, so the events and the
    // payment can be checked without stepping time.
    WorldContext& world = World(false);
    WinsPodium& pad = Pad(world, "5");
    EXPECT_EQ(pad.rewardLabelText->text, "5 Wins");
    StepOn(world, pad);
    EXPECT_EQ(events, (std::vector<std::string>{"reveal:WinsClaim:home", "done:WinsClaim:home"}));
    EXPECT_EQ(Wins(), 5);
    EXPECT_FALSE(pad.RewardArea()->HasPlayer());  // the next contact is a new entry
    StepOn(world, pad);
    EXPECT_EQ(Wins(), 5);  // within the second
    StepSeconds(1.1);
    // Makes the next contact count as an entry, whatever state the refused one left the zone in.
    pad.RewardArea()->ClearCurrentPlayer();
    StepOn(world, pad);
    EXPECT_EQ(Wins(), 10);
}

TEST_F(WinsPodiumTest, APremiumPadMultipliesByTheRemoteBoostReadAsAtLeastOne) {
    WorldContext& world = World(false);
    SceneObject& remote = Spawn<AppRemoteDatas>("Remote");
    WinsPodium& pad = Pad(world, "5", true);
    struct Case {
        int boost;
        double paid;
    };
    // Wins add up across the cases, so each is checked by its difference: 0 to 50, 50 to 55, 55 to
    // 60.
    double before = 0;
    for (Case c : {Case{10, 50}, Case{0, 5}, Case{-3, 5}}) {
        // A boost of 10 turns 5 into 50, while 0 and -3 are both read as 1 and pay the plain 5.
        remote.GetComponent<AppRemoteDatas>()->WinBoost = c.boost;
        pad.UpdateRewardLabel();
        StepSeconds(1.1);
        pad.RewardArea()->ClearCurrentPlayer();
        StepOn(world, pad);
        EXPECT_EQ(Wins() - before, c.paid) << c.boost;
        before = Wins();
    }
    EXPECT_EQ(pad.rewardLabelText->text, "5 Wins");
}

TEST_F(WinsPodiumTest, AClaimWaitsForItsTeleportAndDisablingThePadDropsIt) {
    WorldContext& world = World(true);
    WinsPodium& pad = Pad(world, "3");
    StepOn(world, pad);
    EXPECT_TRUE(pad.IsClaimInProgress());
    // Long enough for the teleport and for the one-second block on re-entry, so the next step
    // starts a fresh claim.
    StepSeconds(3);
    EXPECT_EQ(Wins(), 3);

    StepOn(world, pad);
    EXPECT_TRUE(pad.IsClaimInProgress());
    pad.SetEnabled(false);  // mid-teleport
    StepSeconds(3);
    // Still the 3 from the first claim; a second payment would have made it 6.
    EXPECT_EQ(Wins(), 3);
    EXPECT_FALSE(pad.IsClaimInProgress());
}

TEST_F(WinsPodiumTest, AnAdGatedPadClaimsOnceAfterItsAdAndGivesTheCreditBackWhenTheClaimCannotStart) {
    WorldContext& world = World(false);
    Spawn<AdsSystem>("Ads");
    WinsPodium& pad = Pad(world, "4");
    // The object's name becomes part of the button's location, spaces included.
    SceneObject& gate = SceneObject::Create("Gold Pad", &pad.Owner().GetTransform());
    gate.SetActive(false);
    auto& button = gate.AddComponent<WatchAdsButton>();
    auto& reward = gate.AddComponent<WinsPodiumAdsReward>();
    reward.winsPodium = pad;
    reward.watchButton = button;
    // From here on the pad ignores plain steps, since activating the reward component blocks
    // claims from outside.
    gate.SetActive(true);
    EXPECT_EQ(button.location, "claim_wins_podium_Gold Pad");
    EXPECT_EQ(button.LabelText(), "Watch");
    StepOn(world, pad);
    EXPECT_EQ(Wins(), 0);  // blocked until the ad

    AdsSystem::SetWatchCount(1);  // a credit in the pool pays at once
    button.OnClickUIButton();
    EXPECT_EQ(Wins(), 4);
    EXPECT_EQ(AdsSystem::WatchCount(), 0);
    // The block is back after the paid claim, so one ad buys one claim and not free use of the
    // pad.
    EXPECT_TRUE(pad.ExternalClaimBlocked());

    AdsSystem::SetWatchCount(1);
    button.OnClickUIButton();  // within the re-entry second: the claim cannot start
    EXPECT_EQ(Wins(), 4);
    // The credit was spent on the press and returned when the pad refused, so the player does not
    // lose an ad for nothing.
    EXPECT_EQ(AdsSystem::WatchCount(), 1);
}

TEST_F(WinsPodiumTest, AClaimsTeleportLetsGoOfTheBeltThePlayerStoodOn) {
    WorldContext& world = World(true);
    SceneObject& o = SceneObject::Create("Belt", &world.GetTransform());
    o.SetActive(false);
    auto& zone = o.AddComponent<WorldTriggerZone>();
    auto& belt = o.AddComponent<Treadmill>();
    belt.triggerZone = zone;
    o.SetActive(true);
    // Bound by hand, because without it the belt would refuse the player.
    belt.BindWorld(world.Player(), world.SpeedGainSystem());
    zone.HandleContact(&world.Player()->GetTransform());
    ASSERT_TRUE(belt.HasPlayer());
    WinsPodium& pad = Pad(world, "2");
    // The player never leaves the belt's zone by an exit here, so the claim's teleport has to
    // release him from the belt, its zone and the gain system.
    StepOn(world, pad);
    EXPECT_FALSE(belt.HasPlayer());  // at once, before the blink has hidden anything
    EXPECT_FALSE(zone.HasPlayer());
    EXPECT_FALSE(world.SpeedGainSystem()->IsUsingTreadmill());
}

}  // namespace
}  // namespace clackrun::testing
