/*
 * Holds the current target and the attack timing that the enemy's states work with, and moves
 * between those states. Initialize must come before StartBrain, which does nothing without an
 * actor. OnFrame then advances the machine, while RequestAttack can cut in from outside and force
 * the attack state.
 */
#include "enemies/core/EnemyBrain.h"

#include <glm/geometric.hpp>

#include "enemies/core/EnemyActor.h"
#include "enemies/core/EnemyConfig.h"
#include "enemies/core/EnemyTargetScanner.h"
#include "enemies/states/EnemyState.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "gameplay/world_objects/DamageReceiver.h"
#include "player/PlayerDamageReceiver.h"

namespace clackrun {

void EnemyBrain::Describe(Type<EnemyBrain>& type) {
    using B = EnemyBrain;
    type.Base<Component>()
        .Field("autoStart", &B::autoStart)
        .Field("logicInterval", &B::logicInterval)
        .Action("StartBrain", &B::StartBrain);
}

void EnemyBrain::OnFrame() {
    if (stateMachine) stateMachine->FrameUpdate();
}

void EnemyBrain::Initialize(EnemyActor* owner) {
    actor = owner;
    stateMachine = std::make_unique<StateMachine<EnemyActor>>(owner, logicInterval);
}

void EnemyBrain::StartBrain(bool restart) {
    if (!autoStart && !restart) return;
    if (!actor) return;  // never initialized: the actor's set-up failed
    if (!stateMachine) stateMachine = std::make_unique<StateMachine<EnemyActor>>(actor, logicInterval);
    // Target and attack flag are cleared before idle is entered, so nothing carries over from the
    // last run. nextAttackTime is kept: switching an enemy off and on does not shorten its
    // cooldown.
    ClearTarget();
    attackStateActive = false;
    ChangeState<EnemyIdleState>();
}

bool EnemyBrain::RequestAttack(DamageReceiver* target) {
    if (!actor || !stateMachine) return false;
    // One attack at a time: a trigger that fires again during a swing or the cooldown is refused
    // before the target is looked at.
    if (attackStateActive || !AttackCooldownReady()) return false;
    EnemyTargetScanner* scanner = actor->TargetScanner();
    if (!scanner || !scanner->IsValidTarget(target)) return false;
    // Set before the state change, so the attack state finds its target on entry.
    currentTarget = target;
    ChangeState<EnemyAttackState>();
    return true;
}

// Replaces the current target even when none is found, so a false result also means the old target
// is dropped.
bool EnemyBrain::SelectNearestTarget() {
    EnemyTargetScanner* scanner = actor ? actor->TargetScanner() : nullptr;
    currentTarget = scanner ? scanner->FindNearestTarget() : nullptr;
    return currentTarget.Get() != nullptr;
}

DamageReceiver* EnemyBrain::CurrentTarget() const {
    return currentTarget.Get();
}

bool EnemyBrain::CurrentTargetIsValid() {
    EnemyTargetScanner* scanner = actor ? actor->TargetScanner() : nullptr;
    return scanner && scanner->IsValidTarget(currentTarget.Get());
}

bool EnemyBrain::CurrentTargetInAttackRange() {
    if (!CurrentTargetIsValid() || !actor->Config()) return false;
    float range = actor->Config()->AttackRange;
    glm::vec3 d = currentTarget->TargetTransform().Position() - GetTransform().Position();
    // Compares squares to spare a root. Height counts: with range 2, an offset of (1, 0, 1.5)
    // gives 3.25 against 4 and is in range, while (1, 2, 0) gives 5 and is not.
    return glm::dot(d, d) <= range * range;
}

bool EnemyBrain::AttackCooldownReady() const {
    return Time::GameTime() >= nextAttackTime;
}

// With a cooldown of 1.5, an attack registered at game time 20 allows the next at 21.5. Without a
// config the next is allowed at once.
void EnemyBrain::RegisterAttackTime() {
    float cooldown = actor && actor->Config() ? actor->Config()->AttackCooldown : 0;
    nextAttackTime = Time::GameTime() + cooldown;
}

void EnemyBrain::FaceCurrentTarget() {
    DamageReceiver* target = currentTarget.Get();
    if (!target) return;
    Transform& self = GetTransform();
    glm::vec3 d = target->TargetTransform().Position() - self.Position();
    // Dropping the height keeps the enemy upright when its target stands higher or lower.
    d.y = 0;
    // Closer than 0.01 across the ground there is no usable direction, and normalizing a zero
    // vector would give NaN.
    if (glm::dot(d, d) <= 0.0001f) return;
    self.SetRotation(Math::LookRotation(glm::normalize(d), Math::kUp));
}

void EnemyBrain::ClearTarget() {
    currentTarget.Reset();
}

bool EnemyBrain::HitCanLand(const DamageReceiver& target) const {
    if (actor && !actor->WorldActive()) return false;
    // The player is hidden and moved by a teleport: a hit now would kill them
    // where the recovery never looks.
    if (dynamic_cast<const PlayerDamageReceiver*>(&target)) {
        TeleportSystem* teleport = TeleportSystem::Ins();
        if (teleport && teleport->IsTeleporting()) return false;
    }
    return true;
}

}  // namespace clackrun
