#pragma once
// Runs one bot's state machine over the point graph: idle a moment, walk to a
// next Move point, and after each one choose between a treadmill detour, a
// win point, the next Move point or idling; stand at a win point, then
// despawn; on RequestDie play the death and despawn. The six states live in
// bots/states; each is made once, on first use, and kept.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "bots/movement/BotNavMotor.h"
#include "engine/scene/Component.h"
#include "library/core/StateMachine.h"

namespace clackrun {

class BotActor;
class BotPoint;
class BotRunTreadmillState;

class BotBrain final : public Component {
public:
    static void Describe(Type<BotBrain>& type);

    void OnFrame() override;

    void Initialize(BotActor* owner, BotPoint* entryPoint);
    void StartBrain(bool restart);
    void ResetRuntime(bool keepCurrentPoint);
    // The one way to kill a bot; a second call does nothing.
    void RequestDie();

    void DecideAfterMovePoint();
    void HandleMoveReached();
    void HandleTreadmillCompleted();
    void HandleWinsCollectCompleted();
    // Idles for seconds, keeping the destination, so the walk resumes after.
    void PauseBeforeContinuing(float seconds);

    bool SelectMoveDestination();
    bool SelectTreadmillDestination();
    bool SelectWinsCollectDestination();

    float GetIdleSeconds();
    float GetTreadmillSeconds() const;
    int GetRandomWinsCollectStep() const;

    bool CanContinueMove() const;
    bool CanCollectWins() const;
    bool CanCollectWinsFromCurrentPoint() const { return CanCollectWins(); }
    bool CanRunTreadmill() const;
    bool ShouldRunTreadmill() const;
    bool ShouldCollectWins() const;

    void ClearDestination() { hasDestination = false; }
    void DespawnNow();

    template <class T>
    void ChangeState() {
        EnsureStateMachine();
        if constexpr (!std::is_same_v<T, BotRunTreadmillState>) {
            if (BotNavMotor* m = Motor()) m->ClearForcedAnimationSpeed();
        }
        stateMachine->ChangeState<T>();
        debugState = stateMachine->currentStateName;
    }

    BotActor* Actor() const { return actor.Get(); }
    glm::vec3 CurrentDestination() const { return currentDestination; }
    bool HasDestination() const { return hasDestination; }
    bool IsDead() const { return dead; }
    bool IsStarted() const { return started; }
    bool HasPointGraph() const { return currentMovePoint.Get() != nullptr; }
    StateMachine<BotActor>* Machine() const { return stateMachine.get(); }

    bool autoStart = true;
    int logicInterval = 3;  // frames between logic steps; no bot state has one

    // Run-time state.
    Ref<BotActor> actor;
    glm::vec3 currentDestination{0};
    bool hasDestination = false;
    bool started = false;
    float forcedIdleSeconds = -1;  // a one-shot idle length; below 0 means none
    int moveStepCount = 0;
    int forceWinsCollectAtStep = 0;
    Ref<BotPoint> currentMovePoint;
    Ref<BotPoint> currentWinPoint;
    Ref<BotPoint> currentTreadmillPoint;
    bool hasRunTreadmillAtCurrentMovePoint = false;
    bool dead = false;
    std::string debugState;  // read-out: the class of the state last changed to

private:
    BotNavMotor* Motor() const;
    void EnsureStateMachine();
    static bool Chance(float p);

    std::unique_ptr<StateMachine<BotActor>> stateMachine;
};

}  // namespace clackrun
