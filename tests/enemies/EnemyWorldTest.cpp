/*
 * These tests let an enemy's swing reach its hit moment against the player of a bound world and
 * check who dies. Each one puts the player on stage 1, waits a second, builds the enemy on the
 * player's stage index, requests the attack and then steps time past the hit. Two of them disturb
 * the world while the swing is under way, one with a teleport and one by unbinding the systems.
 * The third leaves it alone and expects a kill, which shows that the same swing is deadly when
 * nothing intervenes.
 */
#include <gtest/gtest.h>

#include "../gameplay/teleport/TeleportFixture.h"
#include "enemies/core/EnemyActor.h"
#include "enemies/core/EnemyBrain.h"
#include "enemies/core/EnemyConfig.h"
#include "enemies/core/EnemyTargetScanner.h"
#include "enemies/movement/EnemyNavMotor.h"
#include "enemies/visual/EnemyAnimationDriver.h"
#include "engine/navigation/NavMeshAgent.h"
#include "gameplay/stage/StageDefinition.h"
#include "gameplay/stage/StageSystem.h"
#include "player/PlayerController.h"
#include "player/PlayerDamageReceiver.h"

namespace clackrun::testing {
namespace {

// An enemy beside the real player of a bound world, swinging as a teleport starts.
class EnemyWorldTest : public TeleportTest {
protected:
    // The components are linked inside Spawn's callback, before the step that follows, so the
    // enemy's first update already finds its config, its stage and its sibling components.
    EnemyActor& Enemy(int stageIndex) {
        stage.stageIndex = stageIndex;
        SceneObject& o =
            Spawn<NavMeshAgent, EnemyBrain, EnemyTargetScanner, EnemyNavMotor, EnemyAnimationDriver, EnemyActor>(
                "Guard", [&](SceneObject& root) {
                    EnemyActor& a = *root.GetComponent<EnemyActor>();
                    a.config = &config;
                    a.brain = root.GetComponent<EnemyBrain>();
                    a.motor = root.GetComponent<EnemyNavMotor>();
                    a.targetScanner = root.GetComponent<EnemyTargetScanner>();
                    a.animationDriver = root.GetComponent<EnemyAnimationDriver>();
                    // The enemy borrows the address of the fixture's stage, so the index written
                    // above is the one it reads.
                    a.currentStage = &stage;
                });
        Step();
        return *o.GetComponent<EnemyActor>();
    }
    StageDefinition stage;
    EnemyConfig config;
};

TEST_F(EnemyWorldTest, ASwingLandingDuringATeleportKillsNobody) {
    WorldContext& world = World();
    PlayerDamageReceiver& player = *world.Player()->DamageReceiver();
    world.StageSystem()->SetPlayerAtStage(1, false);
    StepSeconds(1);
    // A player who could not be hurt yet would let the final check pass for the wrong reason, so
    // this is settled before the swing begins.
    ASSERT_TRUE(player.CanReceiveDamage());
    // The index is read back from the player rather than written as 1, which keeps enemy and
    // target on the same stage.
    EnemyActor& enemy = Enemy(player.CurrentStageIndex());
    ASSERT_TRUE(enemy.RequestAttack(player));
    ASSERT_TRUE(world.TeleportSystem()->TeleportToStage(1, TeleportReason::StageSelection));
    // This stops just after the hit is due, and the next check proves that the teleport was still
    // running at that moment.
    StepSeconds(config.HitDelay + 0.05);
    ASSERT_TRUE(world.TeleportSystem()->IsTeleporting());
    StepSeconds(config.AttackDuration);
    EXPECT_FALSE(player.IsKilled());
}

TEST_F(EnemyWorldTest, AfterTheWorldIsTakenApartASwingKillsNobody) {
    WorldContext& world = World(false);
    PlayerDamageReceiver& player = *world.Player()->DamageReceiver();
    world.StageSystem()->SetPlayerAtStage(1, false);
    StepSeconds(1);
    EnemyActor& enemy = Enemy(player.CurrentStageIndex());
    ASSERT_TRUE(enemy.RequestAttack(player));
    // The attack has already been accepted here, so what is tested is a pending hit and not a
    // refused request.
    world.UnbindSystems();
    StepSeconds(config.AttackDuration);
    EXPECT_FALSE(player.IsKilled());
}

// The control case: the same set-up and the same AttackDuration wait as the unbinding test, which
// shows that the hit falls within that time.
TEST_F(EnemyWorldTest, WithoutTeleportOrUnbindingTheSwingKills) {
    WorldContext& world = World(false);
    PlayerDamageReceiver& player = *world.Player()->DamageReceiver();
    world.StageSystem()->SetPlayerAtStage(1, false);
    StepSeconds(1);
    EnemyActor& enemy = Enemy(player.CurrentStageIndex());
    ASSERT_TRUE(enemy.RequestAttack(player));
    StepSeconds(config.AttackDuration);
    EXPECT_TRUE(player.IsKilled());
}

}  // namespace
}  // namespace clackrun::testing
