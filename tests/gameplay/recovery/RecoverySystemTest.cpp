/*
 * Runs a death through the recovery flow in a fully built world: a shield offer comes first, then
 * either a revive on the spot or the way home, sometimes followed by an offer to go back. A
 * typical test places the player, kills it, presses or closes an offer, and then lets simulated
 * time run, because offers and teleports take several frames to finish. Results are read from the
 * player's z, the recorded stage and which offers are active. In these tests z -10 is the entry
 * and z 25 the arrival point of stage 1.
 */
#include "gameplay/recovery/RecoverySystem.h"

#include <gtest/gtest.h>

#include "../teleport/TeleportFixture.h"
#include "engine/tween/TweenRunner.h"
#include "gameplay/ads/AdsSystem.h"
#include "library/gui/GUIController.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerShield.h"
#include "publisher/ads/AdManager.h"
#include "publisher/remote_config/RemoteConfigManager.h"
#include "ui/offers/RecoveryOfferGUI.h"

namespace clackrun::testing {
namespace {

// The shipped first world's lobby (index 0) and stage 1, with the shipped
// offer screens; every rewarded ad is watched at once.
class RecoveryTest : public TeleportTest {
protected:
    void SetUp() override {
        TeleportTest::SetUp();
        TweenRunner::Install(*runtime);
        SceneObject& publisher = Spawn<RemoteConfigManager, AdManager>("Publisher", [](SceneObject&) {});
        publisher.GetComponent<AdManager>()->IsCheating = true;
        world = &World();
        recovery = world->RecoverySystem();
        receiver = world->Player()->DamageReceiver();
    }
    // The stage is set before the kill because the recovery works from the stage the player died
    // on. A failed ASSERT here leaves only this helper; the calling test carries on.
    void Die(int stageIndex) {
        world->StageSystem()->SetPlayerAtStage(stageIndex, false);
        receiver->Kill();
        ASSERT_TRUE(receiver->IsKilled());
    }
    // The offer the recovery opened, if it has made one yet.
    template <class T>
    T* Made() {
        std::vector<T*> made = GUIController::Ins()->Owner().GetComponentsInChildren<T>(true);
        return made.empty() ? nullptr : made.front();
    }
    ShieldGUI* Shield() { return Made<ShieldGUI>(); }
    GoBackGUI* GoBack() { return Made<GoBackGUI>(); }
    // An offer can exist and yet be inactive, so a non-null result from Made does not show that it
    // is open.
    static bool Showing(const BaseGUI* gui) { return gui && gui->Owner().ActiveSelf(); }
    float PlayerZ() { return world->Player()->GetTransform().Position().z; }
    void Settle() { StepSeconds(2); }

    WorldContext* world = nullptr;
    RecoverySystem* recovery = nullptr;
    PlayerDamageReceiver* receiver = nullptr;
};

TEST_F(RecoveryTest, ADeathInTheLobbyGoesHomeWithNoOffer) {
    Die(0);
    Settle();
    EXPECT_FALSE(receiver->IsKilled());
    EXPECT_NEAR(PlayerZ(), -10, 0.01f);
    EXPECT_EQ(world->StageSystem()->CurrentStageIndex(), 0);
    EXPECT_FALSE(Showing(Shield()));
    EXPECT_FALSE(Showing(GoBack()));
    EXPECT_EQ(recovery->Pending(), PendingRecovery::None);
}

TEST_F(RecoveryTest, AWatchedShieldRevivesAtTheDeathStageShieldedWithThePreviousStageRecorded) {
    Die(1);
    ASSERT_TRUE(Showing(Shield()));
    Shield()->adsButton->Press();
    Settle();
    EXPECT_FALSE(receiver->IsKilled());
    EXPECT_TRUE(world->Player()->Shield()->IsActive());
    EXPECT_NEAR(PlayerZ(), 25, 0.01f);
    // The player stands at stage 1 again, but the recorded stage is one below the death stage: 1 -
    // 1 = 0.
    EXPECT_EQ(world->StageSystem()->CurrentStageIndex(), 0);
    EXPECT_FALSE(Showing(GoBack()));
}

TEST_F(RecoveryTest, ADeclinedShieldGoesHomeAndOffersTheWayBackOnlyFromItsStageOn) {
    // Both passes share one world, and their order matters. With a minimum of 2, a death at stage
    // 1 is too low for the offer; with 1 it just qualifies, and that offer is still open for the
    // press after the loop.
    for (int goBackFrom : {2, 1}) {
        SCOPED_TRACE(goBackFrom);
        recovery->minimumGoBackStageIndex = goBackFrom;
        Die(1);
        Shield()->Close();
        Settle();
        EXPECT_FALSE(receiver->IsKilled());
        EXPECT_NEAR(PlayerZ(), -10, 0.01f);
        EXPECT_EQ(Showing(GoBack()), goBackFrom == 1);
    }
    GoBack()->adsButton->Press();
    Settle();
    EXPECT_NEAR(PlayerZ(), 25, 0.01f);
    // Going back restores the place only; the shield belongs to the other offer.
    EXPECT_FALSE(world->Player()->Shield()->IsActive());
    EXPECT_EQ(recovery->Pending(), PendingRecovery::None);
    EXPECT_EQ(recovery->DeathStageIndex(), 0);  // the flow has cleared
}

TEST_F(RecoveryTest, AWatchedAdForATripThatCannotStartGoesIntoTheCreditPool) {
    recovery->minimumGoBackStageIndex = 1;
    // Starts from a count other than zero to show that a kept ad is added to the pool: 2, then 3
    // after the shield press and 4 after the go-back press.
    AdsSystem::SetWatchCount(2);
    SceneObject::Destroy(world->TeleportSystem()->GetTeleportPointRegistry()->GetStageTeleportPoint(1)->Owner());
    Step();
    Die(1);
    Shield()->adsButton->Press();  // no way to stage 1: home instead, and the ad is kept
    Settle();
    EXPECT_EQ(AdsSystem::WatchCount(), 3);
    EXPECT_NEAR(PlayerZ(), -10, 0.01f);
    EXPECT_FALSE(receiver->IsKilled());
    ASSERT_TRUE(Showing(GoBack()));

    GoBack()->adsButton->Press();
    Settle();
    EXPECT_EQ(AdsSystem::WatchCount(), 4);
    EXPECT_NEAR(PlayerZ(), -10, 0.01f);
    EXPECT_EQ(recovery->DeathStageIndex(), 0);
}

TEST_F(RecoveryTest, ARecoveryRefusedWhileAnotherTeleportRunsStartsWhenThatOneEnds) {
    Die(1);
    ASSERT_TRUE(world->TeleportSystem()->TeleportToStage(1, TeleportReason::StageSelection));
    Shield()->Close();  // declined mid-teleport: the way home must wait
    // The offer takes some frames to close. The next check makes sure the other teleport is still
    // running by then, otherwise the deferral would not be exercised.
    ASSERT_TRUE(StepUntil([&] { return !Showing(Shield()); }));
    ASSERT_TRUE(world->TeleportSystem()->IsTeleporting());
    EXPECT_EQ(recovery->Deferred(), PendingRecovery::DefaultSpawn);
    // Two rounds, four seconds in all, leave time for the running teleport and then for the
    // deferred trip home.
    Settle();
    Settle();
    EXPECT_FALSE(receiver->IsKilled());
    EXPECT_NEAR(PlayerZ(), -10, 0.01f);
    EXPECT_EQ(recovery->Deferred(), PendingRecovery::None);
}

TEST_F(RecoveryTest, AShieldOfferThatCannotOpenCountsAsDeclined) {
    // Must be changed before the death, since the kill itself tries to open the offer. The log
    // capture is in place by then for the same reason.
    GUIController::Ins()->resourcePath = "Nowhere/";
    LogCapture log;
    Die(1);
    Settle();
    EXPECT_FALSE(receiver->IsKilled());
    EXPECT_NEAR(PlayerZ(), -10, 0.01f);
    EXPECT_TRUE(log.Contains("[RecoverySystem] Cannot open ShieldGUI; recovering at the entry.", LogLevel::Error));
}

TEST_F(RecoveryTest, ANewDeathDropsTheOpenGoBackOffer) {
    recovery->minimumGoBackStageIndex = 1;
    Die(1);
    Shield()->Close();
    Settle();
    ASSERT_TRUE(Showing(GoBack()));
    StepSeconds(1);  // past the revive's grace
    // A lobby death makes no offer of its own, so an active go-back screen afterwards could only
    // be the stale one.
    Die(0);
    Settle();
    EXPECT_FALSE(Showing(GoBack()));
    EXPECT_FALSE(receiver->IsKilled());
    EXPECT_NEAR(PlayerZ(), -10, 0.01f);
    EXPECT_EQ(recovery->DeathStageIndex(), 0);
}

TEST_F(RecoveryTest, ARecoveryTeleportWithNothingPendingChangesNothing) {
    world->StageSystem()->SetPlayerAtStage(1, false);
    // The reason alone must not trigger a placement. No death came before this trip, so the stage
    // set above stays 1 even though the player is sent to the entry.
    ASSERT_TRUE(world->TeleportSystem()->TeleportToDefault(TeleportReason::Recovery));
    Settle();
    EXPECT_EQ(world->StageSystem()->CurrentStageIndex(), 1);  // not placed by the recovery
    EXPECT_FALSE(Showing(GoBack()));
}

}  // namespace
}  // namespace clackrun::testing
