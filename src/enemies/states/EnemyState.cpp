/*
 * Runs the enemy's behaviour as a cycle: idle finds a target, move chases it, attack swings, and
 * return goes home and back to idle. The states share the current target and the cooldown through
 * the brain, and reach the motor and animator through the actor. Each FrameUpdate asks for at most
 * one state change.
 */
#include "enemies/states/EnemyState.h"

#include "enemies/core/EnemyActor.h"
#include "enemies/core/EnemyBrain.h"
#include "enemies/core/EnemyConfig.h"
#include "enemies/movement/EnemyNavMotor.h"
#include "enemies/visual/EnemyAnimationDriver.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/world_objects/DamageReceiver.h"

namespace clackrun {

// A brain runs its machine only once its actor has checked all its parts.
EnemyBrain& EnemyState::Brain() const {
    return *Owner()->Brain();
}
EnemyNavMotor& EnemyState::Motor() const {
    return *Owner()->Motor();
}
const EnemyConfig& EnemyState::Config() const {
    return *Owner()->Config();
}
EnemyAnimationDriver& EnemyState::AnimationDriver() const {
    return *Owner()->AnimationDriver();
}

void EnemyIdleState::Enter() {
    Motor().Stop();
    nextScanTime = 0;
}

void EnemyIdleState::FrameUpdate() {
    double now = Time::GameTime();
    if (now < nextScanTime) return;
    // Counted from now, so a long frame delays the next scan instead of causing several in a row.
    nextScanTime = now + Config().ScanInterval;
    if (Brain().SelectNearestTarget()) Brain().ChangeState<EnemyMoveState>();
}

void EnemyMoveState::Enter() {
    nextRepathTime = 0;
    MoveToTarget();
}

void EnemyMoveState::MoveToTarget() {
    DamageReceiver* target = Brain().CurrentTarget();
    if (!target) return;
    // Set only when there is a target; otherwise the time stays 0 as Enter left it.
    nextRepathTime = Time::GameTime() + Config().RepathInterval;
    Motor().MoveTo(target->TargetTransform().Position());
}

void EnemyMoveState::FrameUpdate() {
    EnemyBrain& brain = Brain();
    // The order matters: validity comes before range, and range before path failure, so an enemy
    // can still strike a target it has no full path to. In range with the cooldown running, it
    // keeps chasing.
    if (!brain.CurrentTargetIsValid()) {
        brain.ChangeState<EnemyReturnState>();
    } else if (brain.CurrentTargetInAttackRange() && brain.AttackCooldownReady()) {
        brain.ChangeState<EnemyAttackState>();
    } else if (Motor().HasPathFailed()) {
        brain.ChangeState<EnemyReturnState>();
    } else if (Time::GameTime() >= nextRepathTime) {
        MoveToTarget();
    }
}

void EnemyAttackState::Enter() {
    timer = 0;
    hitApplied = false;
    targetKilled = false;
    Brain().SetAttackStateActive(true);
    Motor().Stop();
    Brain().FaceCurrentTarget();
    AnimationDriver().PlayAttack();
}

void EnemyAttackState::FrameUpdate() {
    EnemyBrain& brain = Brain();
    timer += Time::Delta();
    brain.FaceCurrentTarget();
    if (!hitApplied && timer >= Config().HitDelay) {
        // Set before the target is tested, so a swing has one chance to hit, even if the target is
        // protected at that moment.
        hitApplied = true;
        // Range, stage and kind are not asked again: stepping away during the
        // swing does not save a target, only protection does.
        DamageReceiver* target = brain.CurrentTarget();
        if (target && target->CanReceiveDamage() && brain.HitCanLand(*target)) {
            target->Kill();
            targetKilled = true;
        }
    }
    // Tested after the hit, so one long frame that passes both times still lands the blow before
    // ending the swing.
    if (timer < Config().AttackDuration) return;
    brain.RegisterAttackTime();
    brain.SetAttackStateActive(false);
    if (targetKilled || !brain.CurrentTargetIsValid()) {
        // Forgets the dead or invalid target before looking for a new one.
        brain.ClearTarget();
        if (brain.SelectNearestTarget()) {
            brain.ChangeState<EnemyMoveState>();
        } else {
            brain.ChangeState<EnemyReturnState>();
        }
    } else {
        // The target is still valid, so it is kept, and the move state decides when to swing
        // again.
        brain.ChangeState<EnemyMoveState>();
    }
}

void EnemyReturnState::Enter() {
    Brain().ClearTarget();
    Motor().ReturnTo(Owner()->HomePosition());
}

void EnemyReturnState::FrameUpdate() {
    EnemyBrain& brain = Brain();
    EnemyNavMotor& motor = Motor();
    // Searched on every frame, without the idle state's ScanInterval, and before the path is
    // considered.
    if (brain.SelectNearestTarget()) {
        brain.ChangeState<EnemyMoveState>();
    } else if (motor.HasPathFailed()) {
        motor.Warp(Owner()->HomePosition());
        brain.ChangeState<EnemyIdleState>();
    } else if (motor.HasArrived()) {
        Owner()->GetTransform().SetRotation(Owner()->HomeRotation());
        brain.ChangeState<EnemyIdleState>();
    }
}

}  // namespace clackrun
