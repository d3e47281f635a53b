#pragma once
// Moves its object along paths over the navigation mesh in play under it. It
// wraps a NavAgent: the fields below are handed to it every frame, and each
// frame it moves and turns the object, unless updatePosition or updateRotation
// is off. It joins the mesh under its object when enabled, leaves it when
// disabled, and joins again when the meshes in play change. Moving the object
// by hand moves the agent with it (along the mesh; a jump of over a metre is a
// warp).
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace clackrun {

class NavMeshAgent final : public Component {
public:
    static void Describe(Type<NavMeshAgent>& type);

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // One frame of dt game seconds; OnFrame calls it with the frame's delta.
    void Tick(float dt);

    // Each is false, changing nothing, while the agent is off the mesh.
    bool SetDestination(glm::vec3 destination);
    // Puts agent and object on the mesh at position; drops the path.
    bool Warp(glm::vec3 position);
    void ResetPath() { agent_.ResetPath(); }
    void SetStopped(bool stopped) { agent_.SetStopped(stopped); }
    bool IsStopped() const { return agent_.IsStopped(); }
    void CompleteOffMeshLink() { agent_.CompleteOffMeshLink(); }
    // Sets where the agent is without moving the object (when updatePosition is off).
    void SetNextPosition(glm::vec3 position) { agent_.SetNextPosition(position - Lift()); }
    void SetVelocity(glm::vec3 velocity) { agent_.SetVelocity(velocity); }

    bool IsOnNavMesh() const { return agent_.IsOnNavMesh(); }
    bool HasPath() const { return agent_.HasPath(); }
    bool PathPending() const { return agent_.PathPending(); }
    NavPathStatus PathStatus() const { return agent_.PathStatus(); }
    float RemainingDistance() const { return agent_.RemainingDistance(); }
    glm::vec3 Velocity() const { return agent_.Velocity(); }
    glm::vec3 DesiredVelocity() const { return agent_.DesiredVelocity(); }
    glm::vec3 Destination() const { return agent_.Destination(); }
    glm::vec3 SteeringTarget() const { return agent_.SteeringTarget() + Lift(); }
    glm::vec3 NextPosition() const { return agent_.Position() + Lift(); }
    bool IsOnOffMeshLink() const { return agent_.IsOnOffMeshLink(); }
    const NavOffMeshLinkData& CurrentOffMeshLinkData() const { return agent_.CurrentOffMeshLinkData(); }
    const NavAgent& Agent() const { return agent_; }

    float speed = 3.5f;           // metres per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // metres per second squared
    float stoppingDistance = 0;   // metres
    bool autoBraking = true;
    bool autoTraverseOffMeshLink = true;
    bool updatePosition = true;
    bool updateRotation = true;
    int32_t areaMask = -1;  // one bit an area
    float baseOffset = 0;   // metres from the mesh up to the object's origin

private:
    glm::vec3 Lift() const { return {0, baseOffset, 0}; }
    void Apply();
    // Finds the mesh under the object and stands on it. False when there is none.
    bool Join(glm::vec3 position);

    NavAgent agent_;
    uint64_t meshVersion_ = 0;
    bool warned_ = false;  // "no mesh here" said once an enable
};

}  // namespace clackrun
