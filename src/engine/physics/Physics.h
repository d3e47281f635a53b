#pragma once
// Queries over the current physics system's world, in terms of colliders.
// Each first brings moved colliders to their transforms, so what it sees is
// where things are now. Hits and lists hold raw colliders: use them within the
// call, or keep a Ref.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <limits>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace clackrun {

class Collider;

struct PhysicsHit {
    glm::vec3 point{0};   // world, metres
    glm::vec3 normal{0};  // unit, out of the surface
    float distance = 0;   // metres from the cast's origin
    Collider* collider = nullptr;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(glm::vec3 origin, glm::vec3 direction, PhysicsHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Ignore);
    // One hit per collider, nearest first.
    static std::vector<PhysicsHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                              uint32_t layerMask = kAllLayers,
                                              TriggerQuery triggers = TriggerQuery::Ignore);
    static bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, PhysicsHit& hit,
                           float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                           TriggerQuery triggers = TriggerQuery::Ignore);
    static std::vector<PhysicsHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                 float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                                                 TriggerQuery triggers = TriggerQuery::Ignore);
    // The capsule runs between the centres of its end spheres.
    static bool CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction, PhysicsHit& hit,
                            float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                            TriggerQuery triggers = TriggerQuery::Ignore);

    // Colliders overlapping or touching the shape.
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                                TriggerQuery triggers = TriggerQuery::Ignore);
    static std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = {1, 0, 0, 0},
                                             uint32_t layerMask = kAllLayers,
                                             TriggerQuery triggers = TriggerQuery::Ignore);
    static std::vector<Collider*> OverlapCapsule(glm::vec3 point1, glm::vec3 point2, float radius,
                                                 uint32_t layerMask = kAllLayers,
                                                 TriggerQuery triggers = TriggerQuery::Ignore);

    static void SyncTransforms();
    // Between two colliders in the world: triggers and character moves.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace clackrun
