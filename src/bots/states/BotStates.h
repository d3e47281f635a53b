#pragma once
// The bot brain's six states. Each overrides only Enter and, where it waits,
// FrameUpdate; times are game seconds, which stop while the game is paused.
#include "library/core/StateMachine.h"

namespace clackrun {

class BotActor;
class BotBrain;
class BotConfig;
class BotNavMotor;

class BotState : public BaseState<BotActor> {
public:
    BotBrain& Brain() const;
    BotNavMotor& Motor() const;
    const BotConfig& Config() const;

protected:
    // The walk of the treadmill and win visits: starts it on entering (else back
    // to Idle, destination cleared), and each frame pauses after a link jump,
    // sends the bot to Idle when the path fails, and says when it has arrived.
    void StartVisit(bool selected);
    bool VisitArrived(bool& waitingAfterJump, double& endTime);
};

// Stands still, then resumes a kept walk or picks the next Move point.
class BotIdleState final : public BotState {
public:
    void Enter() override;
    void FrameUpdate() override;
    double endTime = 0;
};

// Walks to the chosen Move point and decides there.
class BotMoveState final : public BotState {
public:
    void Enter() override;
    void FrameUpdate() override;
};

// Walks to a treadmill point and runs on the spot there for a while.
class BotRunTreadmillState final : public BotState {
public:
    void Enter() override;
    void FrameUpdate() override;
    bool running = false;
    bool waitingAfterJump = false;
    double endTime = 0;
};

// Walks to a win point, stands a moment and leaves the world.
class BotWinsCollectState final : public BotState {
public:
    void Enter() override;
    void FrameUpdate() override;
    bool collecting = false;
    bool waitingAfterJump = false;
    double endTime = 0;
};

// Plays the death, then despawns.
class BotDieState final : public BotState {
public:
    void Enter() override;
    void FrameUpdate() override;
    double endTime = 0;
};

class BotDespawnState final : public BotState {
public:
    void Enter() override;
};

}  // namespace clackrun
