#pragma once
// Moves an enemy over the navigation mesh through the agent on its object:
// towards a target while chasing, home when giving up. The agent moves and
// turns the object itself.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace clackrun {

class EnemyActor;
class NavMeshAgent;

class EnemyNavMotor final : public Component {
public:
    static void Describe(Type<EnemyNavMotor>& type);

    // Stores the owner and applies its config; takes the agent on this object when unset.
    void Initialize(EnemyActor* owner);
    void ApplyConfig();
    // False, with an error, when the agent is missing or off the mesh.
    bool MoveTo(glm::vec3 destination);
    bool ReturnTo(glm::vec3 destination);
    void Stop();
    void Warp(glm::vec3 position);

    NavMeshAgent* Agent() const { return agent.Get(); }
    float Speed() const;  // m/s, 0 without an agent
    bool HasArrived() const;
    bool HasPathFailed() const;

    Ref<NavMeshAgent> agent;

private:
    bool SetDestination(glm::vec3 destination, float stoppingDistance, const char* failure);

    EnemyActor* actor = nullptr;
};

}  // namespace clackrun
