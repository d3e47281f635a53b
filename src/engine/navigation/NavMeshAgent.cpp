/*
 * Keeps a NavAgent and its object's transform in step. Each tick copies the settings in, passes on
 * a hand move of the object, steps the agent and writes the result back. The agent's positions lie
 * on the mesh and the object's lie baseOffset above, so Lift() is added or taken off at each
 * crossing. Join records the version of the meshes in play; a changed version, or an agent off the
 * mesh, makes the next tick join again.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

namespace {
constexpr float kWarpDistance = 1.0f;  // metres: a hand move this long is a teleport
}

void NavMeshAgent::Describe(Type<NavMeshAgent>& type) {
    type.Base<Component>()
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("areaMask", &NavMeshAgent::areaMask)
        .Field("baseOffset", &NavMeshAgent::baseOffset);
}

void NavMeshAgent::Apply() {
    agent_.speed = speed;
    agent_.angularSpeed = angularSpeed;
    agent_.acceleration = acceleration;
    agent_.stoppingDistance = stoppingDistance;
    agent_.autoBraking = autoBraking;
    agent_.autoTraverseOffMeshLink = autoTraverseOffMeshLink;
    agent_.updatePosition = updatePosition;
    agent_.updateRotation = updateRotation;
    // The default of -1 turns into all bits set, which is every area.
    agent_.areaMask = uint32_t(areaMask);
}

bool NavMeshAgent::Join(glm::vec3 position) {
    NavigationSystem& nav = NavigationSystem::Current();
    meshVersion_ = nav.Version();
    std::shared_ptr<const NavMesh> mesh = nav.MeshAt(position - Lift(), 2.0f);
    // A null mesh also goes through here, so the agent lets go of a mesh that is no longer in play
    // under it.
    if (mesh != agent_.Mesh()) agent_.SetMesh(mesh);
    Apply();
    agent_.SetRotation(GetTransform().Rotation());
    if (!mesh || !agent_.Warp(position - Lift())) {
        // With no mesh in play yet (a surface later in the scene bakes when it is
        // enabled) the agent simply joins once one comes.
        if (!warned_ && nav.MeshCount() > 0) {
            Log::Warning("NavMeshAgent '{}' is not close enough to a navigation mesh", Owner().Name());
            warned_ = true;
        }
        return false;
    }
    if (updatePosition) GetTransform().SetPosition(agent_.Position() + Lift());
    return true;
}

void NavMeshAgent::OnEnable() {
    warned_ = false;
    Join(GetTransform().Position());
}

void NavMeshAgent::OnDisable() {
    agent_.SetMesh(nullptr);
}

void NavMeshAgent::OnFrame() {
    Tick(Time::Delta());
}

void NavMeshAgent::Tick(float dt) {
    Transform& t = GetTransform();
    if (!agent_.IsOnNavMesh() || meshVersion_ != NavigationSystem::Current().Version()) {
        // Read before Join, because joining warps the agent and that drops the path. The
        // destination is then asked for anew on the new mesh.
        bool hadPath = agent_.HasPath() || agent_.PathPending();
        glm::vec3 destination = agent_.Destination();
        if (!Join(t.Position())) return;
        if (hadPath) agent_.SetDestination(destination);
    }
    Apply();
    // Moved by hand since the last frame: the agent follows.
    glm::vec3 here = t.Position();
    glm::vec3 there = agent_.Position() + Lift();
    // The margin of a tenth of a millimetre absorbs rounding from adding and removing the lift. A
    // push of 0.3 m slides the agent along the mesh and keeps its path; a jump of 5 m warps it and
    // asks for the path again. On a link it never warps, as that would drop the path.
    if (updatePosition && glm::distance(here, there) > 1e-4f) {
        if (glm::distance(here, there) > kWarpDistance && !agent_.IsOnOffMeshLink()) {
            bool hadPath = agent_.HasPath() || agent_.PathPending();
            glm::vec3 destination = agent_.Destination();
            // The object stays where it was put, and the next tick tries to join from there.
            if (!agent_.Warp(here - Lift())) return;
            if (hadPath) agent_.SetDestination(destination);
        } else {
            agent_.SetNextPosition(here - Lift());
        }
    }
    agent_.SetRotation(t.Rotation());
    glm::quat before = agent_.Rotation();
    agent_.Update(dt);
    if (updatePosition) t.SetPosition(agent_.Position() + Lift());
    // Written only when the step turned the agent, so an unchanged rotation is not set again.
    if (updateRotation && agent_.Rotation() != before) t.SetRotation(agent_.Rotation());
}

bool NavMeshAgent::SetDestination(glm::vec3 destination) {
    if (!IsActiveAndEnabled() || !agent_.IsOnNavMesh()) return false;
    // Fields changed since the last tick, such as areaMask, have to reach the agent before it
    // takes the request.
    Apply();
    return agent_.SetDestination(destination);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    if (!IsActiveAndEnabled()) return false;
    // The short way needs a mesh that is still current. If it is not, or it has no point near
    // position, Join looks for the mesh at the new place, which may be a different one.
    if (agent_.Mesh() && meshVersion_ == NavigationSystem::Current().Version() && agent_.Warp(position - Lift())) {
        GetTransform().SetPosition(agent_.Position() + Lift());
        return true;
    }
    return Join(position);
}

}  // namespace clackrun
