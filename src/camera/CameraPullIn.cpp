/*
 * Sweeps a sphere from the pivot along the boom each late frame and sets the camera where the
 * sweep ends. currentDistance carries over between frames: it shrinks at once when something is in
 * the way and grows back at returnSpeed. The camera's rotation is left alone.
 */
#include "camera/CameraPullIn.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void CameraPullIn::Describe(Type<CameraPullIn>& type) {
    type.Base<Component>()
        .Priority(100)  // after the pivot's own late frame
        .Field("pivot", &CameraPullIn::pivot)
        .Field("boom", &CameraPullIn::boom)
        .Field("radius", &CameraPullIn::radius)
        .Field("minDistance", &CameraPullIn::minDistance)
        .Field("returnSpeed", &CameraPullIn::returnSpeed)
        .Field("obstructionMask", &CameraPullIn::obstructionMask)
        .Field("currentDistance", &CameraPullIn::currentDistance);
}

void CameraPullIn::OnLateFrame() {
    Apply();
}

void CameraPullIn::Apply() {
    Transform* p = pivot ? pivot.Get() : GetTransform().Parent();
    if (!p) return;
    float length = glm::length(boom);
    if (length < 1e-4f) return;
    glm::vec3 origin = p->Position();
    // Subtracting the origin leaves the boom as a world vector, with the pivot's rotation and
    // scale applied. A pivot scaled by 2 turns a boom of 6 into a full length of 12.
    glm::vec3 world = p->TransformPoint(boom) - origin;
    float full = glm::length(world);
    // A pivot scaled to nothing would otherwise cause a division by zero below.
    if (full < 1e-4f) return;
    glm::vec3 dir = world / full;
    float allowed = full;
    PhysicsHit hit;
    if (Physics::SphereCast(origin, radius, dir, hit, full, static_cast<uint32_t>(obstructionMask))) {
        // With a full length of 6 and minDistance 0.6, a hit at 2.5 allows 2.5 and a hit at 0.3
        // allows 0.6. The inner min keeps the floor from exceeding a shorter boom.
        allowed = std::max(std::min(minDistance, full), hit.distance);
    }
    // Pull in at once, ease back out, so a wall never shows the inside of the runner's view.
    if (currentDistance < 0 || allowed <= currentDistance) {
        currentDistance = allowed;
    } else {
        // From 2 toward 6 at speed 6, a frame of 0.02 s gives 2.12. A negative returnSpeed counts
        // as zero.
        currentDistance = std::min(allowed, currentDistance + std::max(0.0f, returnSpeed) * Time::Delta());
    }
    GetTransform().SetPosition(origin + dir * currentDistance);
}

}  // namespace clackrun
