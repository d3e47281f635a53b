#pragma once
// The states of an enemy's brain. Each is made once per brain on first use
// and keeps its fields between visits, so each resets them in Enter. All times
// are game seconds.
#include "library/core/StateMachine.h"

namespace clackrun {

class EnemyActor;
class EnemyAnimationDriver;
class EnemyBrain;
class EnemyConfig;
class EnemyNavMotor;

class EnemyState : public BaseState<EnemyActor> {
public:
    EnemyBrain& Brain() const;
    EnemyNavMotor& Motor() const;
    const EnemyConfig& Config() const;
    EnemyAnimationDriver& AnimationDriver() const;
};

// Stands still and looks for a target every ScanInterval, the first time on
// its first frame.
class EnemyIdleState final : public EnemyState {
public:
    void Enter() override;
    void FrameUpdate() override;

private:
    double nextScanTime = 0;
};

// Chases the target, updating the destination every RepathInterval, until it
// is in range (attack), no longer valid or out of reach (return).
class EnemyMoveState final : public EnemyState {
public:
    void Enter() override;
    void FrameUpdate() override;

private:
    void MoveToTarget();
    double nextRepathTime = 0;
};

// One swing: the target dies at HitDelay unless it became protected meanwhile
// (having only stepped away does not save it); at AttackDuration the enemy
// chases on, picks another target or goes home.
class EnemyAttackState final : public EnemyState {
public:
    void Enter() override;
    void FrameUpdate() override;

private:
    float timer = 0;
    bool hitApplied = false;
    bool targetKilled = false;
};

// Walks home, turning back to chase any target that shows up; on arrival it
// takes its home rotation. A home out of reach is warped to.
class EnemyReturnState final : public EnemyState {
public:
    void Enter() override;
    void FrameUpdate() override;
};

}  // namespace clackrun
