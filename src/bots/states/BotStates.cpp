#include "BotStates.h"

#include <algorithm>

#include "bots/core/BotActor.h"
#include "bots/core/BotBrain.h"
#include "bots/core/BotConfig.h"
#include "bots/core/BotPoint.h"
#include "bots/movement/BotNavMotor.h"
#include "bots/visual/BotAnimationDriver.h"
#include "engine/core/Time.h"

namespace clackrun {

namespace {
double Now() {
    return Time::GameTime();
}
}  // namespace

BotBrain& BotState::Brain() const {
    return *Owner()->Brain();
}
BotNavMotor& BotState::Motor() const {
    return *Owner()->Motor();
}
const BotConfig& BotState::Config() const {
    return *Owner()->Config();
}

void BotIdleState::Enter() {
    Motor().Stop();
    endTime = Now() + Brain().GetIdleSeconds();
}

void BotIdleState::FrameUpdate() {
    if (Now() < endTime) return;
    BotBrain& brain = Brain();
    if (brain.HasDestination() || brain.SelectMoveDestination()) {
        brain.ChangeState<BotMoveState>();
    } else if (brain.CanCollectWins()) {
        brain.ChangeState<BotWinsCollectState>();
    }
}

void BotMoveState::Enter() {
    BotBrain& brain = Brain();
    if (brain.HasDestination() && Motor().MoveTo(brain.CurrentDestination())) return;
    brain.ClearDestination();
    brain.ChangeState<BotIdleState>();
}

void BotMoveState::FrameUpdate() {
    BotBrain& brain = Brain();
    BotNavMotor& motor = Motor();
    if (motor.ConsumeJumpCompleted()) {
        brain.PauseBeforeContinuing(Config().IdleAfterJumpSeconds);
    } else if (motor.HasPathFailed()) {
        brain.ClearDestination();
        brain.ChangeState<BotIdleState>();
    } else if (motor.HasArrived()) {
        brain.HandleMoveReached();
    }
}

void BotRunTreadmillState::Enter() {
    running = false;
    waitingAfterJump = false;
    BotBrain& brain = Brain();
    if (brain.SelectTreadmillDestination() && Motor().MoveTo(brain.CurrentDestination())) return;
    brain.ClearDestination();
    brain.ChangeState<BotIdleState>();
}

void BotRunTreadmillState::FrameUpdate() {
    BotBrain& brain = Brain();
    BotNavMotor& motor = Motor();
    const double t = Now();
    if (running) {
        if (t >= endTime) brain.HandleTreadmillCompleted();
        return;
    }
    if (waitingAfterJump) {
        if (t >= endTime) {
            waitingAfterJump = false;
            motor.MoveTo(brain.CurrentDestination());
        }
        return;
    }
    if (motor.ConsumeJumpCompleted()) {
        float pause = Config().IdleAfterJumpSeconds;
        if (pause > 0) {
            motor.Stop();
            waitingAfterJump = true;
            endTime = t + pause;
        }
    } else if (motor.HasPathFailed()) {
        brain.ClearDestination();
        brain.ChangeState<BotIdleState>();
    } else if (motor.HasArrived()) {
        motor.Stop();
        motor.SetForcedAnimationSpeed01(1);  // runs on the spot
        running = true;
        endTime = t + std::max(0.0f, brain.GetTreadmillSeconds());
    }
}

void BotWinsCollectState::Enter() {
    collecting = false;
    waitingAfterJump = false;
    BotBrain& brain = Brain();
    if (brain.SelectWinsCollectDestination() && Motor().MoveTo(brain.CurrentDestination())) return;
    brain.ClearDestination();
    brain.ChangeState<BotIdleState>();
}

void BotWinsCollectState::FrameUpdate() {
    BotBrain& brain = Brain();
    BotNavMotor& motor = Motor();
    const double t = Now();
    if (collecting) {
        if (t >= endTime) brain.HandleWinsCollectCompleted();
        return;
    }
    if (waitingAfterJump) {
        if (t >= endTime) {
            waitingAfterJump = false;
            motor.MoveTo(brain.CurrentDestination());
        }
        return;
    }
    if (motor.ConsumeJumpCompleted()) {
        float pause = Config().IdleAfterJumpSeconds;
        if (pause > 0) {
            motor.Stop();
            waitingAfterJump = true;
            endTime = t + pause;
        }
    } else if (motor.HasPathFailed()) {
        brain.ClearDestination();
        brain.ChangeState<BotIdleState>();
    } else if (motor.HasArrived()) {
        motor.Stop();
        collecting = true;
        endTime = t + std::max(0.0f, Config().WinsCollectSeconds);
    }
}

void BotDieState::Enter() {
    Motor().Stop();
    Brain().ClearDestination();
    const BotConfig& config = Config();
    if (config.PlayDeathAnimation) {
        if (BotAnimationDriver* driver = Owner()->AnimationDriver()) driver->PlayDeath(config.UseFrontDeathAnimation);
    }
    endTime = Now() + std::max(0.0f, config.DeathDespawnSeconds);
}

void BotDieState::FrameUpdate() {
    if (Now() >= endTime) Owner()->Despawn();
}

void BotDespawnState::Enter() {
    Motor().Stop();
    Owner()->Despawn();
}

}  // namespace clackrun
