#pragma once
// What an enemy offers a damage trigger that it carries: rather than hurting a
// receiver itself, the trigger asks the enemy to attack it. The enemy's root
// component implements this; the attack, when accepted, does the damage later.
namespace clackrun {

class DamageReceiver;

class IAttackRequester {
public:
    virtual ~IAttackRequester() = default;
    // False when the enemy will not attack that target now.
    virtual bool RequestAttack(DamageReceiver& target) = 0;
};

}  // namespace clackrun
