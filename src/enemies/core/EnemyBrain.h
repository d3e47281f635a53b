#pragma once
// The decisions of a stage enemy: a state machine over idle, chase, attack and
// return, with the target it is after and the time its next attack may start.
// The actor initializes it and starts it with a restart each time it is
// enabled; it then advances one state step a frame. Targets are held by Ref, so
// one destroyed mid-chase simply reads as gone.
#include <memory>

#include "engine/scene/Component.h"
#include "library/core/StateMachine.h"

namespace clackrun {

class DamageReceiver;
class EnemyActor;

class EnemyBrain final : public Component {
public:
    static void Describe(Type<EnemyBrain>& type);

    void OnFrame() override;

    // Makes a new state machine with owner as its owner.
    void Initialize(EnemyActor* owner);
    // Goes to idle with no target; without restart only when autoStart is set.
    void StartBrain(bool restart);
    // From a damage trigger: attacks target at once, whatever the state. False,
    // changing nothing, while attacking, during the cooldown, for an invalid
    // target, or before the brain was initialized.
    bool RequestAttack(DamageReceiver* target);
    bool SelectNearestTarget();
    bool CurrentTargetIsValid();
    bool CurrentTargetInAttackRange();
    void RegisterAttackTime();
    // Turns the enemy at once to face its target across the ground.
    void FaceCurrentTarget();
    void ClearTarget();
    void SetAttackStateActive(bool active) { attackStateActive = active; }
    // Whether a swing landing now may hurt target: never while its world is
    // not active, nor on a player being teleported.
    bool HitCanLand(const DamageReceiver& target) const;

    template <class S>
    void ChangeState() {
        if (stateMachine) stateMachine->template ChangeState<S>();
    }

    EnemyActor* Actor() const { return actor; }
    DamageReceiver* CurrentTarget() const;
    bool AttackStateActive() const { return attackStateActive; }
    bool HasTarget() const { return CurrentTarget() != nullptr; }
    bool AttackCooldownReady() const;
    double NextAttackTime() const { return nextAttackTime; }
    StateMachine<EnemyActor>* Machine() const { return stateMachine.get(); }

    bool autoStart = true;
    int logicInterval = 2;  // frames between logic steps; no enemy state has one

private:
    EnemyActor* actor = nullptr;  // the owner; lives on the same object
    std::unique_ptr<StateMachine<EnemyActor>> stateMachine;
    Ref<DamageReceiver> currentTarget;
    double nextAttackTime = 0;  // game seconds
    bool attackStateActive = false;
};

}  // namespace clackrun
