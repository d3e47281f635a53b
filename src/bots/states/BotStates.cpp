/*
 * Runs a bot through idling, walking, treadmill runs, win collection and death. Entering a state
 * starts a walk or a timer; the frame update then polls the motor or compares game time with
 * endTime and asks the brain for the next step. The treadmill and win states share one walking
 * routine and lend it their endTime for the pause after a jump, then reuse it for the stay itself.
 * The destination lives in the brain, and a walk that cannot start or fails clears it, so that
 * Idle does not resume it.
 */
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
    // A destination still held is a walk to resume; the short-circuit keeps SelectMoveDestination
    // from picking over it. If nothing can be chosen the bot stays idle and asks again next frame,
    // as endTime has already passed.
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
    // Asked first, so when a landing and an arrival fall in the same frame the pause wins.
    if (motor.ConsumeJumpCompleted()) {
        brain.PauseBeforeContinuing(Config().IdleAfterJumpSeconds);
    } else if (motor.HasPathFailed()) {
        brain.ClearDestination();
        brain.ChangeState<BotIdleState>();
    } else if (motor.HasArrived()) {
        brain.HandleMoveReached();
    }
}

void BotState::StartVisit(bool selected) {
    BotBrain& brain = Brain();
    if (selected && Motor().MoveTo(brain.CurrentDestination())) return;
    brain.ClearDestination();
    brain.ChangeState<BotIdleState>();
}

bool BotState::VisitArrived(bool& waitingAfterJump, double& endTime) {
    BotBrain& brain = Brain();
    BotNavMotor& motor = Motor();
    const double t = Now();
    if (waitingAfterJump) {
        if (t >= endTime) {
            waitingAfterJump = false;
            motor.MoveTo(brain.CurrentDestination());
        }
        return false;
    }
    if (motor.ConsumeJumpCompleted()) {
        float pause = Config().IdleAfterJumpSeconds;
        if (pause > 0) {
            // Stop drops the path, which is why the end of the pause calls MoveTo again for the
            // same destination. With a pause of zero the motor is left alone and the walk goes on.
            motor.Stop();
            waitingAfterJump = true;
            endTime = t + pause;
        }
        return false;
    }
    if (motor.HasPathFailed()) {
        brain.ClearDestination();
        brain.ChangeState<BotIdleState>();
        return false;
    }
    return motor.HasArrived();
}

void BotRunTreadmillState::Enter() {
    running = false;
    waitingAfterJump = false;
    StartVisit(Brain().SelectTreadmillDestination());
}

void BotRunTreadmillState::FrameUpdate() {
    if (running) {
        if (Now() >= endTime) Brain().HandleTreadmillCompleted();
        return;
    }
    if (!VisitArrived(waitingAfterJump, endTime)) return;
    Motor().Stop();
    Motor().SetForcedAnimationSpeed01(1);  // runs on the spot
    running = true;
    // A negative duration counts as zero, which ends the run on the next frame update.
    endTime = Now() + std::max(0.0f, Brain().GetTreadmillSeconds());
}

void BotWinsCollectState::Enter() {
    collecting = false;
    waitingAfterJump = false;
    StartVisit(Brain().SelectWinsCollectDestination());
}

void BotWinsCollectState::FrameUpdate() {
    if (collecting) {
        if (Now() >= endTime) Brain().HandleWinsCollectCompleted();
        return;
    }
    if (!VisitArrived(waitingAfterJump, endTime)) return;
    Motor().Stop();
    collecting = true;
    endTime = Now() + std::max(0.0f, Config().WinsCollectSeconds);
}

void BotDieState::Enter() {
    Motor().Stop();
    Brain().ClearDestination();
    const BotConfig& config = Config();
    if (config.PlayDeathAnimation) {
        if (BotAnimationDriver* driver = Owner()->AnimationDriver()) driver->PlayDeath(config.UseFrontDeathAnimation);
    }
    // The timer starts whether or not a death animation was played, so a bot without a driver
    // still despawns.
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
