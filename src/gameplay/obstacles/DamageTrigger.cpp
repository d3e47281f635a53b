/*
 * Turns contacts into hits on damage receivers. Trigger callbacks and external calls meet in Test,
 * which finds the receiver, checks its cooldown and its readiness, and then either asks the enemy
 * to attack or applies the damage itself. The nextDamageTimes list holds the earliest next hit for
 * each receiver, and refusals go out through Block.
 */
#include "gameplay/obstacles/DamageTrigger.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/obstacles/IAttackRequester.h"
#include "gameplay/world_objects/DamageReceiver.h"

namespace clackrun {

void DamageTrigger::Describe(Type<DamageTrigger>& type) {
    type.Base<Component>()
        .Field("targetMask", &DamageTrigger::targetMask)
        .Field("cooldown", &DamageTrigger::cooldown)
        .Field("damageOnStay", &DamageTrigger::damageOnStay)
        .Field("enemyActor", &DamageTrigger::enemyActor)
        .Field("onDamageApplied", &DamageTrigger::onDamageApplied)
        .Field("onDamageBlocked", &DamageTrigger::onDamageBlocked)
        .Field("debugLog", &DamageTrigger::debugLog);
}

void DamageTrigger::OnTriggerEnter(Collider& other) {
    Test(&other);
}

void DamageTrigger::OnTriggerStay(Collider& other) {
    if (damageOnStay) Test(&other);
}

void DamageTrigger::TryDamageExternal(Collider* collider) {
    Test(collider);
}

// A trigger enabled again starts with no cooldowns and can hit at once.
void DamageTrigger::OnDisable() {
    nextDamageTimes.clear();
}

// Null when no enemy is set, and also when the component set does not implement the interface.
IAttackRequester* DamageTrigger::Attacker() const {
    return dynamic_cast<IAttackRequester*>(enemyActor.Get());
}

DamageReceiver* DamageTrigger::ResolveReceiver(Collider* collider) const {
    if (!collider) return nullptr;
    int layer = collider->Owner().Layer();
    // The layer is that of the touching collider's object, not of the receiver found above it. The
    // range check comes first because shifting a 32-bit value by 32 or more is undefined. Layer 3
    // tests bit 8, and the default mask of -1 has all 32 bits set.
    if (layer < 0 || layer > 31 || (static_cast<uint32_t>(targetMask) & (1u << layer)) == 0) return nullptr;
    return collider->Owner().GetComponentInParent<DamageReceiver>();
}

double DamageTrigger::NextDamageTime(const DamageReceiver& receiver) const {
    for (const NextDamage& entry : nextDamageTimes) {
        if (entry.receiver.Get() == &receiver) return entry.time;
    }
    return 0;
}

void DamageTrigger::SetNextDamageTime(DamageReceiver& receiver, double time) {
    // Receivers destroyed since their hit are forgotten here.
    std::erase_if(nextDamageTimes, [](const NextDamage& entry) { return !entry.receiver; });
    for (NextDamage& entry : nextDamageTimes) {
        if (entry.receiver.Get() == &receiver) {
            entry.time = time;
            return;
        }
    }
    nextDamageTimes.push_back({Ref<DamageReceiver>(&receiver), time});
}

void DamageTrigger::Test(Collider* collider) {
    DamageReceiver* receiver = ResolveReceiver(collider);
    if (!receiver) return;
    double now = Time::GameTime();
    // A hit at 10.0 with a cooldown of 0.25 blocks tests until 10.25, when the next one passes.
    if (now < NextDamageTime(*receiver)) {
        Block(*receiver, "Cooldown");
        return;
    }
    if (!receiver->CanReceiveDamage()) {
        Block(*receiver, "Target cannot receive damage");
        return;
    }
    if (enemyActor) {
        IAttackRequester* attacker = Attacker();
        if (attacker && attacker->RequestAttack(*receiver)) {
            // Only an accepted request starts the cooldown, so a refused one can be repeated at
            // the next contact.
            SetNextDamageTime(*receiver, now + cooldown);
        } else {
            Block(*receiver, "Enemy attack was not accepted");
        }
        return;
    }
    // Set before the damage is applied, so a contact reported during the kill already meets the
    // cooldown.
    SetNextDamageTime(*receiver, now + cooldown);
    // The kill may deactivate the target; keep a handle to raise the events.
    Ref<SceneObject> target(&receiver->TargetObject());
    receiver->ApplyDamage();
    if (SceneObject* t = target.Get()) {
        DamageApplied.Raise(*t);
        onDamageApplied.Invoke();
        if (debugLog) Log::Info("[DamageTrigger] Applied damage to {}.", t->Name());
    }
}

// Runs for each refused test, so with damageOnStay the events repeat while a receiver stays inside
// during its cooldown.
void DamageTrigger::Block(DamageReceiver& receiver, const std::string& reason) {
    SceneObject& target = receiver.TargetObject();
    DamageBlocked.Raise(target, reason);
    onDamageBlocked.Invoke();
    if (debugLog) Log::Info("[DamageTrigger] Blocked {}: {}.", target.Name(), reason);
}

}  // namespace clackrun
