/*
 * Drives a bot's navigation agent: it hands over the settings, starts and stops walks, judges
 * whether a walk has arrived or failed, and carries the bot over mesh links in an arc. The actor
 * must be set by Initialize before settings or frames have any effect, since the config is reached
 * through it. The frame step starts the link routine and measures stalls. While that routine runs,
 * it moves the transform in the agent's place, then hands control back.
 */
#include "BotNavMotor.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "bots/core/BotActor.h"
#include "bots/core/BotConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void BotNavMotor::Describe(Type<BotNavMotor>& type) {
    type.Base<Component>()
        .Field("agent", &BotNavMotor::agent)
        .Field("actor", &BotNavMotor::actor)
        .Field("verticalVelocity", &BotNavMotor::verticalVelocity)
        .Field("jumpCompleted", &BotNavMotor::jumpCompleted)
        .Field("forcedAnimationSpeed01", &BotNavMotor::forcedAnimationSpeed01)
        .Field("stallSeconds", &BotNavMotor::stallSeconds)
        .Field("debugOnNavMesh", &BotNavMotor::debugOnNavMesh)
        .Field("debugPathPending", &BotNavMotor::debugPathPending)
        .Field("debugHasPath", &BotNavMotor::debugHasPath)
        .Field("debugStopped", &BotNavMotor::debugStopped)
        .Field("debugOnLink", &BotNavMotor::debugOnLink)
        .Field("debugRemainingDistance", &BotNavMotor::debugRemainingDistance)
        .Field("debugPathStatus", &BotNavMotor::debugPathStatus);
}

void BotNavMotor::OnCreate() {
    // An agent assigned beforehand is kept; otherwise the one on the same object is used.
    if (!agent) agent = Owner().GetComponent<NavMeshAgent>();
}

void BotNavMotor::Initialize(BotActor* owner) {
    actor = owner;
    ApplyConfig();
}

void BotNavMotor::ApplyConfig() {
    NavMeshAgent* a = agent.Get();
    BotActor* owner = actor.Get();
    const BotConfig* config = owner ? owner->Config() : nullptr;
    if (!a || !config) {
        Log::Error("[BotNavMotor] Assign Agent and initialize Actor before applying config.");
        return;
    }
    // The speed comes from the actor and not from the config's MoveSpeed, so bots sharing one
    // config can differ.
    a->speed = owner->RuntimeMoveSpeed();
    a->acceleration = config->Acceleration;
    a->angularSpeed = config->AngularSpeed;
    a->stoppingDistance = config->StoppingDistance;
    // Exactly one side crosses links: the agent when AutoJumpOffMeshLinks is off, the routine
    // below when it is on.
    a->autoTraverseOffMeshLink = !config->AutoJumpOffMeshLinks;
    a->updateRotation = true;
    a->updatePosition = true;
}

bool BotNavMotor::MoveTo(glm::vec3 destination) {
    NavMeshAgent* a = agent.Get();
    if (!a || !a->IsOnNavMesh()) {
        Log::Error("[BotNavMotor] Cannot move because Agent is missing or not on NavMesh.");
        return false;
    }
    ClearForcedAnimationSpeed();
    // Stop leaves the agent stopped, so a new walk has to release it.
    a->SetStopped(false);
    // Time stalled on the last walk must not make the new one fail at once.
    stalledFor_ = 0;
    return a->SetDestination(destination);
}

void BotNavMotor::Stop() {
    // Cleared ahead of the mesh check, so it happens even when the agent can't be stopped.
    ClearForcedAnimationSpeed();
    NavMeshAgent* a = agent.Get();
    if (a && a->IsOnNavMesh()) {
        a->SetStopped(true);
        a->ResetPath();
        verticalVelocity = 0;
    }
}

void BotNavMotor::Warp(glm::vec3 position) {
    NavMeshAgent* a = agent.Get();
    if (!a || !a->IsActiveAndEnabled()) {
        Log::Error("[BotNavMotor] Cannot warp because Agent is missing or disabled.");
        return;
    }
    ClearForcedAnimationSpeed();
    if (!a->Warp(position)) {
        Log::Error("[BotNavMotor] Cannot warp because target position is not on NavMesh.");
        return;
    }
    // Drops the old path, so the bot doesn't set off for its former destination from the new
    // place.
    if (a->IsOnNavMesh()) a->ResetPath();
}

void BotNavMotor::SetForcedAnimationSpeed01(float value) {
    forcedAnimationSpeed01 = std::clamp(value, 0.0f, 1.0f);
}

float BotNavMotor::ForcedAnimationSpeed01() const {
    return std::clamp(forcedAnimationSpeed01, 0.0f, 1.0f);
}

// Reading clears the flag, so each finished jump is reported to one caller once.
bool BotNavMotor::ConsumeJumpCompleted() {
    bool was = jumpCompleted;
    jumpCompleted = false;
    return was;
}

float BotNavMotor::Speed() const {
    const NavMeshAgent* a = agent.Get();
    return a ? glm::length(a->Velocity()) : 0;
}

bool BotNavMotor::IsJumping() const {
    const NavMeshAgent* a = agent.Get();
    // The agent's own state covers the time before the routine starts, and links the agent crosses
    // by itself.
    return linkRoutine.Get() != nullptr || (a && a->IsOnOffMeshLink());
}

bool BotNavMotor::HasArrived() const {
    const NavMeshAgent* a = agent.Get();
    if (!a || a->PathPending() || !a->IsOnNavMesh()) return false;
    if (a->PathStatus() != NavPathStatus::Complete) return false;
    // With a stopping distance of 0.25, anything within 0.30 is near enough.
    if (a->RemainingDistance() > a->stoppingDistance + 0.05f) return false;
    glm::vec3 v = a->Velocity();
    // The limit is on squared speed, so 0.05 means about 0.22 metres per second. Without a path
    // the speed doesn't matter.
    return !a->HasPath() || glm::dot(v, v) <= 0.05f;
}

bool BotNavMotor::HasPathFailed() const {
    const NavMeshAgent* a = agent.Get();
    if (!a || a->PathPending() || !a->IsOnNavMesh()) return false;
    // A stallSeconds of 0 or less turns the stall test off.
    if (stallSeconds > 0 && stalledFor_ >= stallSeconds) return true;
    // A partial path counts as failed because it ends short of the destination, and HasArrived
    // would never accept it.
    return a->PathStatus() == NavPathStatus::Invalid || a->PathStatus() == NavPathStatus::Partial;
}

void BotNavMotor::OnFrame() {
    NavMeshAgent* a = agent.Get();
    BotActor* owner = actor.Get();
    const BotConfig* config = owner ? owner->Config() : nullptr;
    if (!a || !config) return;
    // The handle check keeps a second routine from starting on later frames of the same link.
    if (config->AutoJumpOffMeshLinks && a->IsOnOffMeshLink() && !linkRoutine) {
        linkRoutine = StartRoutine(TraverseOffMeshLink());
    }
    if (!linkRoutine) verticalVelocity = 0;
    // Headway is distance from where the walk last got to, so a bot that jitters
    // against an edge makes none.
    bool walking = a->HasPath() && !a->PathPending() && !a->IsStopped() && !IsJumping() &&
                   a->RemainingDistance() > a->stoppingDistance + 0.05f;
    glm::vec3 here = GetTransform().Position();
    // The anchor moves only after more than 0.3 metres of headway. A bot swaying 0.2 metres about
    // it keeps adding to the timer, while one that is jumping, stopped or at its goal resets it.
    if (!walking || glm::distance(here, stallAnchor_) > 0.3f) {
        stallAnchor_ = here;
        stalledFor_ = 0;
    } else {
        stalledFor_ += Time::Delta();
    }
    debugOnNavMesh = a->IsOnNavMesh();
    debugPathPending = a->PathPending();
    debugHasPath = a->HasPath();
    debugStopped = a->IsStopped();
    debugOnLink = a->IsOnOffMeshLink();
    debugRemainingDistance = a->RemainingDistance();
    debugPathStatus = static_cast<int>(a->PathStatus());
}

Routine BotNavMotor::TraverseOffMeshLink() {
    NavMeshAgent* a = agent.Get();
    BotActor* owner = actor.Get();
    if (!a || !owner || !owner->Config()) co_return;
    const BotConfig& config = *owner->Config();
    Transform& transform = GetTransform();
    // The link's end lies on the mesh, and the base offset lifts it to the height of the agent's
    // transform.
    const glm::vec3 end = a->CurrentOffMeshLinkData().endPos + glm::vec3(0, a->baseOffset, 0);
    const glm::vec3 start = transform.Position();
    float timer = 0;
    glm::vec3 previous = start;
    jumpCompleted = false;
    // The lower limit keeps the division by duration valid when JumpSeconds is 0. Both values are
    // copied, so config edits don't bend a jump under way.
    const float duration = std::max(0.05f, config.JumpSeconds);
    const float height = std::max(0.0f, config.JumpHeight);
    // Keeps the agent from writing the transform while the routine does.
    a->updatePosition = false;
    while (timer < duration) {
        float dt = Time::Delta();
        timer += dt;
        float u = std::clamp(timer / duration, 0.0f, 1.0f);
        glm::vec3 position = start + (end - start) * u;
        // The sine is 0 at both ends and 1 halfway. With a height of 1.25, the bot is 1.25 above
        // the straight line at u = 0.5.
        position.y += height * std::sin(glm::pi<float>() * u);
        // A frame with no elapsed time gives 0 instead of a division by zero. A rise of 0.1 in
        // 0.02 seconds gives 5.
        verticalVelocity = dt > 0 ? (position.y - previous.y) / dt : 0;
        previous = position;
        transform.SetPosition(position);
        co_await Wait::NextFrame();
        // The agent may be gone (the bot was destroyed) or its link ended by a warp.
        if (!agent) co_return;
    }
    transform.SetPosition(end);
    // The agent takes the landing place before it controls the transform again; otherwise it could
    // pull the bot back to its own older position.
    a->SetNextPosition(end);
    a->updatePosition = true;
    a->CompleteOffMeshLink();
    // Cleared before the routine returns, so the finished jump is not still reported as running
    // when jumpCompleted turns true.
    linkRoutine.Reset();
    verticalVelocity = 0;
    jumpCompleted = true;
}

}  // namespace clackrun
