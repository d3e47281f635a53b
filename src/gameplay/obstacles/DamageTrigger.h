#pragma once
// A trigger volume that kills whatever damage receiver touches it: the player
// or a bot, found on the touching collider's object or its parents. A receiver
// is hit at most once per `cooldown` of game time by one trigger; receivers that
// cannot take damage (dead, shielded, in a safe zone) are reported as blocked.
// On an enemy (`enemyActor` set) the trigger asks the enemy to attack instead.
// The cooldowns live while the trigger is enabled.
#include <string>
#include <vector>

#include "engine/core/DesignerEvent.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Collider;
class DamageReceiver;
class IAttackRequester;

class DamageTrigger final : public Component, public ITriggerListener {
public:
    static void Describe(Type<DamageTrigger>& type);

    // The same test as a contact, for colliders found some other way.
    void TryDamageExternal(Collider* collider);

    // Game time before which the receiver cannot be hit again; 0 when free.
    double NextDamageTime(const DamageReceiver& receiver) const;

    Event<SceneObject&> DamageApplied;
    Event<SceneObject&, const std::string&> DamageBlocked;  // the target and why

    int32_t targetMask = -1;  // one bit a layer
    float cooldown = 0.25f;   // game seconds
    bool damageOnStay = true;
    // A component implementing IAttackRequester (the enemy's root), or none.
    Ref<Component> enemyActor;
    DesignerEvent onDamageApplied;
    DesignerEvent onDamageBlocked;
    bool debugLog = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnDisable() override;

private:
    struct NextDamage {
        Ref<DamageReceiver> receiver;
        double time = 0;
    };

    DamageReceiver* ResolveReceiver(Collider* collider) const;
    void Test(Collider* collider);
    void SetNextDamageTime(DamageReceiver& receiver, double time);
    void Block(DamageReceiver& receiver, const std::string& reason);
    IAttackRequester* Attacker() const;

    std::vector<NextDamage> nextDamageTimes;
};

}  // namespace clackrun
