#pragma once
// A mover that follows a path over one navigation mesh. It steers along the
// corridor's corners with speed, acceleration and turn limits, keeps to the
// mesh, and crosses off-mesh links itself or leaves them to its owner. No crowd
// avoidance: agents pass through each other. Plain calls drive it (Update once
// a frame), so the component and tests tick it alike. The mesh is shared and
// lives at least as long as the agent holds it.
#include "engine/navigation/NavMeshQuery.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace clackrun {

struct NavOffMeshLinkData {
    bool valid = false;  // false when the agent is not on a link
    glm::vec3 startPos{0};
    glm::vec3 endPos{0};
    uint32_t userId = 0;  // the id the link was baked with
};

class NavAgent {
public:
    float speed = 3.5f;                   // metres per second, top speed on the path
    float angularSpeed = 120.0f;          // degrees per second
    float acceleration = 8.0f;            // metres per second squared, speeding up and braking
    float stoppingDistance = 0;           // metres short of the destination where it stops
    bool autoBraking = true;              // slows down so as to come to rest at the stop
    bool autoTraverseOffMeshLink = true;  // false: stop on a link until CompleteOffMeshLink
    bool updatePosition = true;           // read by the owner: whether to copy Position() to its transform
    bool updateRotation = true;           // likewise for Rotation()
    uint32_t areaMask = kNavAllAreas;

    NavAgent() = default;
    explicit NavAgent(std::shared_ptr<const NavMesh> mesh);

    // Changing the mesh drops the path and leaves the agent off the mesh until a Warp.
    void SetMesh(std::shared_ptr<const NavMesh> mesh);
    const std::shared_ptr<const NavMesh>& Mesh() const;

    // Puts the agent on the mesh point nearest position (within its height).
    // Drops the path and the velocity. False, leaving it off the mesh, when none.
    bool Warp(glm::vec3 position);
    bool IsOnNavMesh() const { return polygon_ != 0; }

    // Asks for a path. The path is found at the next Update; until then
    // PathPending() is true and the old path's arrival is not reported. False,
    // with the path dropped and the status Invalid, when the agent is off the
    // mesh or the destination does not project onto it.
    bool SetDestination(glm::vec3 destination);
    void ResetPath();
    // A stopped agent brakes to rest, keeps its path and leaves rotation alone.
    void SetStopped(bool stopped) { stopped_ = stopped; }
    bool IsStopped() const { return stopped_; }

    // One step of dt seconds.
    void Update(float dt);

    // Moves the agent to a point of the mesh next to where it is (its owner was
    // moved). Keeps the path.
    void SetNextPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation) { rotation_ = rotation; }
    void SetVelocity(glm::vec3 velocity) { velocity_ = velocity; }

    glm::vec3 Position() const { return position_; }
    glm::quat Rotation() const { return rotation_; }
    glm::vec3 Velocity() const { return velocity_; }
    glm::vec3 DesiredVelocity() const { return desiredVelocity_; }
    glm::vec3 Destination() const { return destination_; }
    // The next corner being steered for.
    glm::vec3 SteeringTarget() const { return corners_.size() > 1 ? corners_[1] : position_; }
    const std::vector<glm::vec3>& Corners() const { return corners_; }

    bool HasPath() const { return hasPath_; }
    bool PathPending() const { return pending_; }
    NavPathStatus PathStatus() const { return status_; }
    // Metres along the path to its end; infinity while a path is pending.
    float RemainingDistance() const { return pending_ ? std::numeric_limits<float>::infinity() : remaining_; }

    bool IsOnOffMeshLink() const { return link_.valid; }
    const NavOffMeshLinkData& CurrentOffMeshLinkData() const { return link_; }
    // Ends the link being crossed: the agent stands at its end and goes on.
    void CompleteOffMeshLink();

private:
    void ComputePath();
    void RefreshCorners();
    void MoveTo(glm::vec3 target);
    void Steer(float dt);
    void CrossLink(float dt);
    bool TryStartLink(float reach);
    void StartLink(size_t cornerIndex);
    void Turn(glm::vec3 direction, float dt);

    std::unique_ptr<NavMeshQuery> query_;
    uint32_t polygon_ = 0;  // the polygon under the agent, 0 off the mesh
    glm::vec3 position_{0};
    glm::quat rotation_{1, 0, 0, 0};
    glm::vec3 velocity_{0};
    glm::vec3 desiredVelocity_{0};
    glm::vec3 destination_{0};  // as asked
    glm::vec3 target_{0};       // the end of the path on the mesh
    uint32_t targetPolygon_ = 0;
    std::vector<uint32_t> corridor_;  // polygons from the agent's to the target's
    std::vector<glm::vec3> corners_;
    std::vector<uint32_t> cornerLinks_;
    float remaining_ = 0;
    NavPathStatus status_ = NavPathStatus::Complete;
    bool hasPath_ = false;
    bool pending_ = false;
    bool stopped_ = false;
    NavOffMeshLinkData link_;
    uint32_t linkLanding_ = 0;  // polygon at the link's far end
};

}  // namespace clackrun
