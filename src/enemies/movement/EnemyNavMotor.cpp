/*
 * Turns the enemy's movement orders into settings and calls on its navigation agent. ApplyConfig
 * copies the general tuning, while each chase or return order sets its own stopping distance.
 * States give an order once and then poll HasArrived and HasPathFailed on later frames. Both
 * answer false while a path is pending.
 */
#include "enemies/movement/EnemyNavMotor.h"

#include <glm/geometric.hpp>

#include "enemies/core/EnemyActor.h"
#include "enemies/core/EnemyConfig.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void EnemyNavMotor::Describe(Type<EnemyNavMotor>& type) {
    type.Base<Component>().Field("agent", &EnemyNavMotor::agent);
}

void EnemyNavMotor::Initialize(EnemyActor* owner) {
    actor = owner;
    if (!agent) agent = GetComponent<NavMeshAgent>();
    ApplyConfig();
}

void EnemyNavMotor::ApplyConfig() {
    NavMeshAgent* a = agent.Get();
    const EnemyConfig* config = actor ? actor->Config() : nullptr;
    if (!a || !config) {
        Log::Error("[EnemyNavMotor] Assign Agent and initialize Actor before applying config.");
        return;
    }
    // These are copies: a later config edit reaches the agent's speeds only when ApplyConfig runs
    // again. The stopping distance is also read afresh by each MoveTo.
    a->speed = config->MoveSpeed;
    a->acceleration = config->Acceleration;
    a->angularSpeed = config->AngularSpeed;
    a->stoppingDistance = config->StoppingDistance;
    a->updatePosition = true;
    a->updateRotation = true;
    // The agent has no avoidance of other agents to switch off.
}

bool EnemyNavMotor::SetDestination(glm::vec3 destination, float stoppingDistance, const char* failure) {
    NavMeshAgent* a = agent.Get();
    if (!a || !a->IsOnNavMesh()) {
        Log::Error("[EnemyNavMotor] {}", failure);
        return false;
    }
    a->stoppingDistance = stoppingDistance;
    // Undoes an earlier Stop, which leaves the agent halted.
    a->SetStopped(false);
    return a->SetDestination(destination);
}

bool EnemyNavMotor::MoveTo(glm::vec3 destination) {
    float stop = actor && actor->Config() ? actor->Config()->StoppingDistance : 0;
    return SetDestination(destination, stop, "Cannot move because Agent is missing or not on NavMesh.");
}

bool EnemyNavMotor::ReturnTo(glm::vec3 destination) {
    float stop = actor && actor->Config() ? actor->Config()->ReturnStopDistance : 0;
    return SetDestination(destination, stop, "Cannot return because Agent is missing or not on NavMesh.");
}

void EnemyNavMotor::Stop() {
    NavMeshAgent* a = agent.Get();
    if (!a || !a->IsOnNavMesh()) return;
    a->SetStopped(true);
    a->ResetPath();
}

void EnemyNavMotor::Warp(glm::vec3 position) {
    NavMeshAgent* a = agent.Get();
    // Being on the mesh is not required here, unlike for the other orders, so an agent that has
    // left it can still be put back.
    if (!a || !a->IsActiveAndEnabled()) {
        Log::Error("[EnemyNavMotor] Cannot warp because Agent is missing or disabled.");
        return;
    }
    if (a->Warp(position)) {
        // Drops the old path so the agent does not walk on towards its former destination.
        a->ResetPath();
    } else {
        Log::Error("[EnemyNavMotor] Cannot warp because target position is not on NavMesh.");
    }
}

float EnemyNavMotor::Speed() const {
    NavMeshAgent* a = agent.Get();
    return a ? glm::length(a->Velocity()) : 0;
}

bool EnemyNavMotor::HasArrived() const {
    NavMeshAgent* a = agent.Get();
    if (!a || a->PathPending() || !a->IsOnNavMesh() || a->PathStatus() != NavPathStatus::Complete) return false;
    // The margin is added to the distance set by the last order: returning with 0.4 counts as near
    // from 0.45 metres.
    if (a->RemainingDistance() > a->stoppingDistance + 0.05f) return false;
    glm::vec3 v = a->Velocity();
    // With a path left, the agent must also have nearly stopped. The limit is on squared speed, so
    // 0.05 means about 0.22 m/s.
    return !a->HasPath() || glm::dot(v, v) <= 0.05f;
}

bool EnemyNavMotor::HasPathFailed() const {
    NavMeshAgent* a = agent.Get();
    if (!a || a->PathPending() || !a->IsOnNavMesh()) return false;
    // A partial path counts as failed, because it ends short of the destination.
    return a->PathStatus() == NavPathStatus::Invalid || a->PathStatus() == NavPathStatus::Partial;
}

}  // namespace clackrun
