/*
 * Drives an enemy through its idle, move, attack and return states and checks whom it picks, when
 * its swing lands and what calls it off. Targets enter by two ways: the scanner finds the nearest
 * valid one at intervals, and RequestAttack, as used by a trigger, starts a swing directly. Both
 * respect stage, protection and cooldown. The tests place players through the fixture, change
 * their state through Tracker, step simulated time and then compare the state with the config's
 * durations.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "app/AppManager.h"
#include "bots/combat/BotDamageReceiver.h"
#include "engine/core/Time.h"

namespace clackrun::testing {
namespace {

TEST_F(EnemyTest, TheNearestValidTargetIsChosenAndTiesGoToTheFirstRegistered) {
    Enemy();
    EnemyTargetScanner& scanner = *actor->TargetScanner();
    // The last argument is the stage; left out, the player shares the enemy's stage 1.
    PlayerDamageReceiver& elsewhere = Player("Elsewhere", {0.5f, 0, 0}, 2);
    PlayerDamageReceiver& sheltered = Player("Sheltered", {0.6f, 0, 0});
    Tracker(sheltered).safe = true;
    PlayerDamageReceiver& first = Player("First", {3, 0, 0});
    // Exactly as far away as First, on the other side, so only the order of registration can
    // decide between them.
    Player("Second", {-3, 0, 0});
    Player("Far", {0, 0, 6});
    // Closest of all, but on another stage or in a safe zone: never chosen.
    EXPECT_EQ(scanner.FindNearestTarget(), &first);
    EXPECT_EQ(scanner.debugLastTarget, "First");
    EXPECT_FALSE(scanner.IsValidTarget(&elsewhere));
    // The reason is that of the latest check, so it is read right after the call it belongs to.
    EXPECT_EQ(scanner.debugLastRejectReason, "Elsewhere: stage_mismatch target=2 enemy=1");
    EXPECT_FALSE(scanner.IsValidTarget(&sheltered));
    EXPECT_EQ(scanner.debugLastRejectReason, "cannot_receive_damage");
    // All candidates here are players, so blocking that type leaves nobody, and the debug name
    // must fall back to None.
    scanner.canTargetPlayer = false;
    EXPECT_EQ(scanner.FindNearestTarget(), nullptr);
    EXPECT_EQ(scanner.debugLastTarget, "None");
    EXPECT_FALSE(scanner.IsValidTarget(&first));
    EXPECT_EQ(scanner.debugLastRejectReason, "First: target_type_blocked");
}

TEST_F(EnemyTest, BotsAreTargetsOnlyWhileAllowed) {
    Enemy();
    EnemyTargetScanner& scanner = *actor->TargetScanner();
    SceneObject& o = Spawn<BotDamageReceiver>("Bot");
    BotDamageReceiver& bot = *o.GetComponent<BotDamageReceiver>();
    PlayerDamageReceiver& player = Player("Player", {1, 0, 0});
    EXPECT_TRUE(scanner.TargetTypeAllowed(&bot));
    EXPECT_TRUE(scanner.TargetTypeAllowed(&player));
    scanner.canTargetBot = false;
    EXPECT_FALSE(scanner.TargetTypeAllowed(&bot));
    EXPECT_TRUE(scanner.TargetTypeAllowed(&player));
    // A null target is refused without an error, even while players are allowed.
    EXPECT_FALSE(scanner.TargetTypeAllowed(nullptr));
}

TEST_F(EnemyTest, AnIdleEnemyChasesKillsAndWalksHome) {
    Enemy({0, 0, 0});
    // A known facing at home, so that the rotation after the return can be compared with identity.
    actor->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(In<EnemyIdleState>());
    PlayerDamageReceiver& player = Player("Player", {6, 0, 0});
    // Noticed within one scan interval.
    StepSeconds(config.ScanInterval + 0.02);
    EXPECT_TRUE(In<EnemyMoveState>()) << StateName();
    EXPECT_EQ(brain->CurrentTarget(), &player);
    ASSERT_TRUE(StepUntil([&] { return In<EnemyAttackState>(); }, 5)) << StateName();
    double swingStart = Now();
    glm::vec3 at = actor->GetTransform().Position();
    EXPECT_LE(glm::distance(at, glm::vec3(6, 0, 0)), config.AttackRange + 0.05f);
    ASSERT_TRUE(StepUntil([&] { return player.IsKilled(); }, 2));
    // The kill comes HitDelay after the swing begins, not at its start; the tolerance covers the
    // frame on which it falls.
    EXPECT_NEAR(Now() - swingStart, config.HitDelay, 0.02);
    EXPECT_EQ(Tracker(player).deaths, 1);
    // Nobody left: home again, facing the way it stood.
    ASSERT_TRUE(StepUntil([&] { return In<EnemyReturnState>(); }, 2));
    // The target dies partway through, yet the enemy finishes the whole swing before it turns
    // home.
    EXPECT_GE(Now() - swingStart, config.AttackDuration - 0.02);
    ASSERT_TRUE(StepUntil([&] { return In<EnemyIdleState>(); }, 5)) << StateName();
    EXPECT_LE(glm::distance(actor->GetTransform().Position(), glm::vec3(0)), config.ReturnStopDistance + 0.1f);
    glm::quat r = actor->GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, so w may be 1 or -1.
    EXPECT_NEAR(std::abs(r.w), 1, 1e-4);
    EXPECT_FALSE(brain->HasTarget());
}

TEST_F(EnemyTest, ATargetThatLeavesTheStageOrReachesSafetyIsGivenUp) {
    Enemy();
    PlayerDamageReceiver& player = Player("Player", {10, 0, 0});
    StepSeconds(0.3);
    ASSERT_TRUE(In<EnemyMoveState>());
    Tracker(player).safe = true;
    // A single frame suffices, so the chase checks its target's validity without waiting for the
    // next scan.
    Step();
    EXPECT_TRUE(In<EnemyReturnState>()) << StateName();
    // Safety is lifted, but the player is now on stage 2, so a different rule has to keep the
    // enemy from resuming the chase.
    Tracker(player).safe = false;
    Tracker(player).stageIndex = 2;
    ASSERT_TRUE(StepUntil([&] { return In<EnemyIdleState>(); }, 5)) << StateName();
    // The enemy noticed this player within 0.3 seconds before, so a whole second gives it ample
    // time to do so again.
    StepSeconds(1);
    EXPECT_TRUE(In<EnemyIdleState>());
}

// What a swing does to a target that changes in the HitDelay before the hit.
TEST_F(EnemyTest, TheHitKillsATargetThatSteppedAwayButNotOneThatBecameProtected) {
    // Each case changes the target 0.1 seconds into the swing and states whether it still dies.
    struct Case {
        const char* name;
        void (*change)(PlayerDamageReceiver&);
        float hitDelay;
        bool dies;
    };
    // Distance is not tested again when the hit falls due, so moving away does not save the
    // target, whereas a safe zone or invulnerability does. In the last case the swing is over
    // before its hit is due, and the hit is dropped.
    const Case cases[] = {
        {"stepped far away",
         [](PlayerDamageReceiver& p) {
             p.GetTransform().SetPosition({12, 0, 12});
         },
         0.35f, true},
        {"reached a safe zone", [](PlayerDamageReceiver& p) { Tracker(p).safe = true; }, 0.35f, false},
        {"became invulnerable", [](PlayerDamageReceiver& p) { p.SetInvulnerableFor(5); }, 0.35f, false},
        {"untouched, hit after the swing's end", [](PlayerDamageReceiver&) {}, 1.0f, false},
    };
    Enemy();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.HitDelay = c.hitDelay;
        // Lets the cooldown of the previous case run out, as the request below would otherwise be
        // refused.
        StepSeconds(config.AttackCooldown + 0.05);
        // Created only after the wait, so the enemy cannot have started a swing at it on its own.
        PlayerDamageReceiver& p = Player(("Target" + std::to_string(n++)).c_str(), {0.8f, 0, 0});
        ASSERT_TRUE(actor->RequestAttack(p));
        EXPECT_TRUE(In<EnemyAttackState>());
        StepSeconds(0.1);
        c.change(p);
        // Together with the 0.1 seconds above this outlasts the swing, so the attack state must
        // have ended.
        StepSeconds(config.AttackDuration);
        EXPECT_EQ(p.IsKilled(), c.dies);
        EXPECT_FALSE(brain->AttackStateActive());
        p.Owner().SetActive(false);  // out of the next case's way
    }
}

TEST_F(EnemyTest, AfterASwingTheCooldownHoldsBothTheRangeTestAndTriggerRequests) {
    Enemy();
    PlayerDamageReceiver& p = Player("Player", {0.8f, 0, 0});
    p.SetInvulnerableFor(0.5f);  // survives the first swing, then is fair game again
    StepSeconds(0.4);
    // The player is within reach, but still invulnerable at 0.4 seconds, and so is no target yet.
    EXPECT_TRUE(In<EnemyIdleState>()) << StateName();
    ASSERT_TRUE(StepUntil([&] { return In<EnemyAttackState>(); }, 1));
    // While swinging, a trigger's request is refused.
    EXPECT_FALSE(actor->RequestAttack(p));
    // Protection lasts just past the moment of the hit, so this swing fails and the same target is
    // left for the next one.
    p.SetInvulnerableFor(config.HitDelay + 0.1f);
    ASSERT_TRUE(StepUntil([&] { return !brain->AttackStateActive(); }, 2));
    double ended = Now();
    // The target is still wanted, so the enemy goes back to moving instead of returning home while
    // it waits out the cooldown.
    EXPECT_TRUE(In<EnemyMoveState>()) << StateName();
    EXPECT_FALSE(p.IsKilled());
    // In range and valid, yet nothing starts before the cooldown is over.
    EXPECT_FALSE(actor->RequestAttack(p));
    ASSERT_TRUE(StepUntil([&] { return In<EnemyAttackState>(); }, 1));
    // The lower bound shows that the cooldown counts from the end of the swing, and the upper one
    // that the next swing starts without further delay.
    EXPECT_GE(Now() - ended, config.AttackCooldown - 1e-6);
    EXPECT_NEAR(Now() - ended, config.AttackCooldown, 0.02);
    StepSeconds(config.AttackDuration);
    EXPECT_TRUE(p.IsKilled());
}

TEST_F(EnemyTest, ATriggerRequestStartsTheSwingAtOnceFromAnyState) {
    Enemy();
    PlayerDamageReceiver& far = Player("Far", {9, 0, 0});
    StepSeconds(0.3);
    ASSERT_TRUE(In<EnemyMoveState>());
    PlayerDamageReceiver& near = Player("Near", {0.5f, 0, 0});
    PlayerDamageReceiver& other = Player("Other", {0.5f, 0, 0}, 2);
    // A refused request must leave both the state and the current target as they were.
    EXPECT_FALSE(actor->RequestAttack(other));  // not on this enemy's stage
    EXPECT_TRUE(In<EnemyMoveState>());
    EXPECT_EQ(brain->CurrentTarget(), &far);
    // An accepted request replaces the target being chased and enters the attack state within the
    // call, before another frame runs.
    ASSERT_TRUE(actor->RequestAttack(near));
    EXPECT_TRUE(In<EnemyAttackState>());
    EXPECT_EQ(brain->CurrentTarget(), &near);
    StepSeconds(config.AttackDuration + 0.05);
    EXPECT_TRUE(near.IsKilled());
    EXPECT_FALSE(far.IsKilled());
    EXPECT_TRUE(In<EnemyMoveState>());  // on to the next one
    EXPECT_EQ(brain->CurrentTarget(), &far);
}

TEST_F(EnemyTest, AnEnemyMissingAPartSwitchesOffAndRefusesEveryRequest) {
    // The second argument leaves the enemy incomplete. Its brain then has no state machine, so the
    // calls below must cope with that.
    Enemy({0, 0, 0}, false);
    PlayerDamageReceiver& p = Player("Player", {0.5f, 0, 0});
    EXPECT_FALSE(actor->Enabled());
    EXPECT_FALSE(actor->RequestAttack(p));
    EXPECT_EQ(brain->Machine(), nullptr);
    StepSeconds(1);
    EXPECT_FALSE(p.IsKilled());
    EXPECT_FALSE(brain->HasTarget());
}

TEST_F(EnemyTest, AnEnemyWhoseWorldWasLeftHurtsNobody) {
    Enemy();
    PlayerDamageReceiver& p = Player("Player", {0.8f, 0, 0});
    ASSERT_TRUE(actor->RequestAttack(p));
    // The loader detaches the world while the swing is under way.
    AppManager::ActiveWorldChanged.Raise(nullptr);
    // The swing had already been accepted, so the pending hit itself must be dropped, not just new
    // requests refused.
    StepSeconds(config.AttackDuration);
    EXPECT_FALSE(p.IsKilled());
}

TEST_F(EnemyTest, ConfigValidationKeepsTheHitInsideTheSwing) {
    // A delay of 2 is longer than the swing and is cut to AttackDuration; a later hit would never
    // land. The zero intervals and speed are raised to small positive minimums, and the negative
    // fade becomes 0.
    config.HitDelay = 2;
    config.ScanInterval = 0;
    config.RepathInterval = 0;
    config.AnimationReferenceSpeed = 0;
    config.AttackCrossFadeDuration = -1;
    config.Validate();
    EXPECT_EQ(config.HitDelay, config.AttackDuration);
    EXPECT_FLOAT_EQ(config.ScanInterval, 0.05f);
    EXPECT_FLOAT_EQ(config.RepathInterval, 0.01f);
    EXPECT_FLOAT_EQ(config.AnimationReferenceSpeed, 0.01f);
    EXPECT_EQ(config.AttackCrossFadeDuration, 0);
}

}  // namespace
}  // namespace clackrun::testing
