/*
 * Decides where a bot goes next and which state it is in. The states report back through the
 * Handle methods, which update the counters and either choose the next state or end the run. The
 * Select methods pick a linked point and store its position as the destination. Everything hangs
 * on currentMovePoint, which must be set before a walk can begin. Once dead is set, the Handle
 * methods and DecideAfterMovePoint do nothing, so a late report cannot pull the bot out of its
 * death.
 */
#include "BotBrain.h"

#include <algorithm>

#include "bots/core/BotActor.h"
#include "bots/core/BotConfig.h"
#include "bots/core/BotPoint.h"
#include "bots/states/BotStates.h"
#include "bots/visual/BotAnimationDriver.h"
#include "engine/core/Random.h"
#include "library/core/RandomExtension.h"

namespace clackrun {

void BotBrain::Describe(Type<BotBrain>& type) {
    type.Base<Component>()
        .Field("autoStart", &BotBrain::autoStart)
        .Field("logicInterval", &BotBrain::logicInterval)
        .Field("currentDestination", &BotBrain::currentDestination)
        .Field("hasDestination", &BotBrain::hasDestination)
        .Field("moveStepCount", &BotBrain::moveStepCount)
        .Field("forceWinsCollectAtStep", &BotBrain::forceWinsCollectAtStep)
        .Field("dead", &BotBrain::dead)
        .Field("debugState", &BotBrain::debugState);
}

BotNavMotor* BotBrain::Motor() const {
    BotActor* owner = actor.Get();
    return owner ? owner->Motor() : nullptr;
}

void BotBrain::EnsureStateMachine() {
    // The interval is read only when the machine is made, with a floor of 1; a later change to
    // logicInterval does not pass through here.
    if (!stateMachine) stateMachine = std::make_unique<StateMachine<BotActor>>(actor.Get(), std::max(1, logicInterval));
}

bool BotBrain::Chance(float p) {
    // The two ends are settled without a draw: 0 or less never happens, 1 or more always does.
    if (p <= 0) return false;
    if (p >= 1) return true;
    return RandomExtension::Bool(p);
}

void BotBrain::Initialize(BotActor* owner, BotPoint* entryPoint) {
    actor = owner;
    if (entryPoint) currentMovePoint = entryPoint;
    EnsureStateMachine();
}

void BotBrain::StartBrain(bool restart) {
    if (!autoStart && !restart) return;
    EnsureStateMachine();
    // The reset clears started, so a restart gets past the next check while a plain start of a
    // running brain stops there.
    if (restart) ResetRuntime(true);
    if (started) return;
    // A restart has just drawn this number; the draw here serves a first start without a reset.
    if (forceWinsCollectAtStep <= 0) forceWinsCollectAtStep = GetRandomWinsCollectStep();
    started = true;
    ChangeState<BotIdleState>();
}

void BotBrain::ResetRuntime(bool keepCurrentPoint) {
    hasDestination = false;
    forcedIdleSeconds = -1;
    moveStepCount = 0;
    forceWinsCollectAtStep = GetRandomWinsCollectStep();
    // StartBrain keeps the point, since without it the bot would have nowhere to walk from.
    if (!keepCurrentPoint) currentMovePoint.Reset();
    currentWinPoint.Reset();
    currentTreadmillPoint.Reset();
    hasRunTreadmillAtCurrentMovePoint = false;
    dead = false;
    if (BotActor* owner = actor.Get()) {
        if (BotAnimationDriver* driver = owner->AnimationDriver()) {
            driver->deathLocked = false;
            driver->ResetAnimatorValues();
        }
    }
    started = false;
}

int BotBrain::GetRandomWinsCollectStep() const {
    const BotConfig* config = actor ? actor->Config() : nullptr;
    int lo = std::max(1, config ? config->MinMoveStepsBeforeWinsCollect : 1);
    int hi = std::max(lo, config ? config->MaxMoveStepsBeforeWinsCollect : 1);
    // A minimum of 2 and a maximum of 4 call Range(2, 5). A maximum below the minimum is raised to
    // it: 4 and 2 call Range(4, 5).
    return Random::Range(lo, hi + 1);
}

void BotBrain::OnFrame() {
    if (started && stateMachine) stateMachine->FrameUpdate();
}

bool BotBrain::SelectMoveDestination() {
    BotPoint* from = currentMovePoint.Get();
    if (!from || !from->HasNextMovePoint()) {
        hasDestination = false;
        return false;
    }
    BotPoint& next = from->GetNextMovePoint();
    // The current point moves on when the walk is chosen, not on arrival, so the decision made on
    // arrival already uses the links of the point reached.
    currentMovePoint = next;
    currentWinPoint.Reset();
    currentTreadmillPoint.Reset();
    hasRunTreadmillAtCurrentMovePoint = false;
    currentDestination = next.GetPosition();
    hasDestination = true;
    return true;
}

bool BotBrain::SelectTreadmillDestination() {
    BotPoint* from = currentMovePoint.Get();
    if (!from || !from->HasNextTreadmillPoint()) {
        hasDestination = false;
        return false;
    }
    BotPoint& next = from->GetNextTreadmillPoint();
    currentTreadmillPoint = next;
    // Blocks a second detour from the same Move point until SelectMoveDestination clears it.
    // currentMovePoint stays put, so the bot carries on from that point's links after the
    // treadmill.
    hasRunTreadmillAtCurrentMovePoint = true;
    currentDestination = next.GetPosition();
    hasDestination = true;
    return true;
}

bool BotBrain::SelectWinsCollectDestination() {
    BotPoint* from = currentMovePoint.Get();
    if (!from || !from->HasNextWinPoint()) {
        hasDestination = false;
        return false;
    }
    BotPoint& next = from->GetNextWinPoint();
    currentWinPoint = next;
    currentDestination = next.GetPosition();
    hasDestination = true;
    return true;
}

bool BotBrain::CanContinueMove() const {
    return currentMovePoint && currentMovePoint->HasNextMovePoint();
}

bool BotBrain::CanCollectWins() const {
    return currentMovePoint && currentMovePoint->HasNextWinPoint();
}

bool BotBrain::CanRunTreadmill() const {
    return !hasRunTreadmillAtCurrentMovePoint && currentMovePoint && currentMovePoint->HasNextTreadmillPoint();
}

bool BotBrain::ShouldRunTreadmill() const {
    const BotConfig* config = actor ? actor->Config() : nullptr;
    return CanRunTreadmill() && config && Chance(config->TreadmillChanceAfterMove);
}

bool BotBrain::ShouldCollectWins() const {
    const BotConfig* config = actor ? actor->Config() : nullptr;
    if (!config || !CanCollectWins()) return false;
    if (moveStepCount < std::max(1, config->MinMoveStepsBeforeWinsCollect)) return false;
    // With a minimum of 2 and a forced step of 4, step 1 never collects, steps 2 and 3 go by
    // chance, and step 4 always does if a win point is linked.
    return moveStepCount >= forceWinsCollectAtStep || Chance(config->WinsCollectChanceAfterMove);
}

void BotBrain::DecideAfterMovePoint() {
    if (dead) return;
    // The order matters. A treadmill detour comes before a win that is due, and the win is
    // considered again once the detour is over, as the step count has not changed.
    if (ShouldRunTreadmill()) {
        ChangeState<BotRunTreadmillState>();
    } else if (ShouldCollectWins()) {
        ChangeState<BotWinsCollectState>();
    } else if (CanContinueMove() && SelectMoveDestination()) {
        ChangeState<BotMoveState>();
    } else if (CanCollectWins()) {
        ChangeState<BotWinsCollectState>();
    } else {
        ChangeState<BotIdleState>();
    }
}

void BotBrain::HandleMoveReached() {
    if (dead) return;
    hasDestination = false;
    // Counted before the decision, so the first point reached is judged as step 1. Treadmill runs
    // do not count.
    ++moveStepCount;
    DecideAfterMovePoint();
}

void BotBrain::HandleTreadmillCompleted() {
    if (dead) return;
    hasDestination = false;
    currentTreadmillPoint.Reset();
    DecideAfterMovePoint();
}

void BotBrain::HandleWinsCollectCompleted() {
    if (dead) return;
    hasDestination = false;
    ChangeState<BotDespawnState>();
}

void BotBrain::PauseBeforeContinuing(float seconds) {
    // Raised to 0 because a negative value means no forced idle; a pause of -2 becomes an idle of
    // 0 seconds, not a random one.
    forcedIdleSeconds = std::max(0.0f, seconds);
    ChangeState<BotIdleState>();
}

float BotBrain::GetIdleSeconds() {
    if (forcedIdleSeconds >= 0) {
        float seconds = forcedIdleSeconds;
        // Used up on reading, so the next idle is random again. A second call for the same idle
        // would get a different length.
        forcedIdleSeconds = -1;
        return seconds;
    }
    const BotConfig* config = actor ? actor->Config() : nullptr;
    if (!config) return 0;
    // A maximum below the minimum is raised to it, so 2 and 1 give an idle of 2 seconds.
    return Random::Range(config->MinIdleSeconds, std::max(config->MinIdleSeconds, config->MaxIdleSeconds));
}

float BotBrain::GetTreadmillSeconds() const {
    const BotConfig* config = actor ? actor->Config() : nullptr;
    if (!config) return 0;
    return Random::Range(config->MinTreadmillSeconds,
                         std::max(config->MinTreadmillSeconds, config->MaxTreadmillSeconds));
}

void BotBrain::RequestDie() {
    if (dead) return;
    // Set before the state change, so reports from the state being left are already ignored.
    dead = true;
    hasDestination = false;
    started = true;  // the machine runs the death even for a bot that never started
    ChangeState<BotDieState>();
}

void BotBrain::DespawnNow() {
    if (BotActor* owner = actor.Get()) owner->Despawn();
}

}  // namespace clackrun
