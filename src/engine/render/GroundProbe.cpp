#include "engine/render/GroundProbe.h"

#include "engine/physics/Physics.h"

namespace clackrun {

RenderSystem::GroundProbe PhysicsGroundProbe(float lift, float reach) {
    return [lift, reach](Vec3 from) -> std::optional<float> {
        PhysicsHit hit;
        // A cast ignores the collider it starts inside, so the caster's own capsule is never its ground.
        if (Physics::Raycast(from + Vec3(0, lift, 0), Vec3(0, -1, 0), hit, lift + reach)) return hit.point.y;
        return std::nullopt;
    };
}

}  // namespace clackrun
