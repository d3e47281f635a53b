#pragma once
// Walks a bot over the navigation mesh for its brain: sets the agent up from
// the bot's config, starts and stops walks, tells arrival and failed paths,
// and carries the bot across jump links with a timed arc of its own instead of
// the agent's crossing. It also holds the forced animation speed that makes a
// standing bot run on the spot at a treadmill. A walk stalled against the
// mesh's edges (see stallSeconds) reads as a failed path.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace clackrun {

class BotActor;
class NavMeshAgent;

class BotNavMotor final : public Component {
public:
    static void Describe(Type<BotNavMotor>& type);

    void OnCreate() override;
    void OnFrame() override;

    void Initialize(BotActor* owner);
    void ApplyConfig();
    bool MoveTo(glm::vec3 destination);
    // Halts and drops the path; a link jump under way goes on.
    void Stop();
    void Warp(glm::vec3 position);
    void SetForcedAnimationSpeed01(float value);
    void ClearForcedAnimationSpeed() { forcedAnimationSpeed01 = -1; }
    bool ConsumeJumpCompleted();
    Routine TraverseOffMeshLink();

    NavMeshAgent* Agent() const { return agent.Get(); }
    float VerticalVelocity() const { return verticalVelocity; }
    float Speed() const;
    bool IsJumping() const;
    bool HasArrived() const;
    bool HasPathFailed() const;
    bool HasForcedAnimationSpeed() const { return forcedAnimationSpeed01 >= 0; }
    float ForcedAnimationSpeed01() const;

    Ref<NavMeshAgent> agent;
    Ref<BotActor> actor;
    RoutineHandle linkRoutine;
    float verticalVelocity = 0;  // metres per second, during a link jump
    bool jumpCompleted = false;  // set when a link jump ends; the state that sees it clears it
    float forcedAnimationSpeed01 = -1;
    // A walk that makes no headway this long counts as a failed path, so the
    // brain picks again instead of standing still for ever.
    float stallSeconds = 2;

    // Read-outs of the agent, refreshed each frame.
    bool debugOnNavMesh = false;
    bool debugPathPending = false;
    bool debugHasPath = false;
    bool debugStopped = false;
    bool debugOnLink = false;
    float debugRemainingDistance = 0;
    int debugPathStatus = 0;

private:
    float stalledFor_ = 0;  // seconds walking without leaving stallAnchor_
    glm::vec3 stallAnchor_{0};
};

}  // namespace clackrun
