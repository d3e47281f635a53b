/*
 * Translates the enemy's speed and attacks into animator parameters and states. Initialize finds
 * the animator and caches hashes of the configured names, which Tick and PlayAttack then use. A
 * flag beside each hash tells whether the name was set, so a blank name switches that feature off.
 */
#include "enemies/visual/EnemyAnimationDriver.h"

#include <algorithm>

#include "enemies/core/EnemyActor.h"
#include "enemies/core/EnemyConfig.h"
#include "enemies/movement/EnemyNavMotor.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void EnemyAnimationDriver::Describe(Type<EnemyAnimationDriver>& type) {
    using D = EnemyAnimationDriver;
    type.Base<Component>()
        .Field("animator", &D::animator)
        .Field("debugSpeed01", &D::debugSpeed01)
        .Field("debugLastAttackResult", &D::debugLastAttackResult);
}

void EnemyAnimationDriver::Initialize(EnemyActor* owner) {
    actor = owner;
    if (!animator) animator = Owner().GetComponentInChildren<Animator>(true);
    if (!animator) {
        Log::Error("[EnemyAnimationDriver] Assign Animator.");
        return;
    }
    CacheHashes();
}

// Must run again after a name in the config changes, or the old hashes stay in use.
void EnemyAnimationDriver::CacheHashes() {
    const EnemyConfig* config = actor ? actor->Config() : nullptr;
    auto hashOf = [](const std::string& name, bool& present) {
        // Trimming only decides whether a name is blank; the hash is taken from the name as
        // written.
        present = !Strings::Trim(name).empty();
        return present ? Animator::StringToHash(name) : 0;
    };
    std::string none;
    speedHash = hashOf(config ? config->SpeedParam : none, hasSpeed);
    attackHash = hashOf(config ? config->AttackTriggerParam : none, hasAttackTrigger);
    attackStateHash = hashOf(config ? config->AttackStateName : none, hasAttackState);
}

void EnemyAnimationDriver::Tick() {
    Animator* a = animator.Get();
    const EnemyConfig* config = actor ? actor->Config() : nullptr;
    if (!a || !config) return;
    float speed = actor->Motor() ? actor->Motor()->Speed() : 0;
    // At a reference speed of 3.6, running at 1.8 m/s gives 0.5, and anything from 3.6 up gives 1.
    float s = std::clamp(speed / config->AnimationReferenceSpeed, 0.0f, 1.0f);
    debugSpeed01 = s;
    if (hasSpeed) a->SetFloat(speedHash, s, config->SpeedDampTime, Time::Delta());
}

void EnemyAnimationDriver::PlayAttack() {
    Animator* a = animator.Get();
    const EnemyConfig* config = actor ? actor->Config() : nullptr;
    if (!a || !config) {
        debugLastAttackResult = "Missing Animator or Config";
        return;
    }
    if (config->ZeroSpeedBeforeAttack && hasSpeed) {
        debugSpeed01 = 0;
        // Written without damping, unlike in Tick, so the run speed drops to zero at once.
        a->SetFloat(speedHash, 0);
    }
    // Clears a trigger left unconsumed by an earlier swing, which could otherwise start a second
    // attack.
    if (hasAttackTrigger) a->ResetTrigger(attackHash);
    // The direct state takes precedence; the trigger is used when this mode is off or the state
    // name is blank.
    if (config->UseDirectAttackState && hasAttackState) {
        if (config->AttackCrossFadeDuration > 0) {
            a->CrossFadeInFixedTime(attackStateHash, config->AttackCrossFadeDuration, 0, 0);
        } else {
            a->Play(attackStateHash, 0, 0);
        }
        debugLastAttackResult = "Played Attack State";
        return;
    }
    if (!hasAttackTrigger) {
        debugLastAttackResult = "No Attack Trigger";
        Log::Warning(
            "[EnemyAnimationDriver] Attack animation is not configured. Set Attack State Name or Attack Trigger "
            "Param.");
        return;
    }
    a->SetTrigger(attackHash);
    debugLastAttackResult = "Set Attack Trigger";
}

}  // namespace clackrun
