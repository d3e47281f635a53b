/*
 * Turns static query calls into queries on the current PhysicsSystem's world, and the bodies found
 * back into colliders. Casts and overlaps go through SyncedWorld, which applies pending transform
 * moves first, then through ToHit, ToHits or ToColliders. The three ignore functions only read or
 * change settings, so they skip that sync. Nothing is kept here: the state lives in whichever
 * system is current at the moment of the call.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace clackrun {

namespace {

// SyncTransforms has to run before the world is handed out: a collider moved since the last
// physics step would otherwise be found at its old pose.
PhysicsWorld& SyncedWorld() {
    PhysicsSystem& system = PhysicsSystem::Current();
    system.SyncTransforms();
    return system.World();
}

PhysicsHit ToHit(const RaycastHit& h) {
    // The body's user pointer is untyped and static_cast checks nothing, so whatever adds a body
    // to this world must store a Collider* there, or null.
    return {h.point, h.normal, h.distance, static_cast<Collider*>(h.user)};
}

std::vector<PhysicsHit> ToHits(const std::vector<RaycastHit>& hits) {
    std::vector<PhysicsHit> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(ToHit(h));
    return out;
}

std::vector<Collider*> ToColliders(PhysicsWorld& world, const std::vector<BodyId>& bodies) {
    std::vector<Collider*> out;
    out.reserve(bodies.size());
    for (BodyId b : bodies) {
        // Bodies with no user are left out, so the list can be shorter than the world's. Its
        // order, by body slot, is kept.
        if (auto* c = static_cast<Collider*>(world.User(b))) out.push_back(c);
    }
    return out;
}

}  // namespace

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, PhysicsHit& hit, float maxDistance, uint32_t layerMask,
                      TriggerQuery triggers) {
    RaycastHit h;
    if (!SyncedWorld().Raycast(origin, direction, maxDistance, h, {layerMask, triggers, {}})) return false;
    // Reached on a hit only; after a miss the caller's hit still holds what it held before.
    hit = ToHit(h);
    return true;
}

std::vector<PhysicsHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            uint32_t layerMask, TriggerQuery triggers) {
    return ToHits(SyncedWorld().RaycastAll(origin, direction, maxDistance, {layerMask, triggers, {}}));
}

bool Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, PhysicsHit& hit, float maxDistance,
                         uint32_t layerMask, TriggerQuery triggers) {
    RaycastHit h;
    if (!SyncedWorld().SphereCast(origin, radius, direction, maxDistance, h, {layerMask, triggers, {}})) return false;
    hit = ToHit(h);
    return true;
}

std::vector<PhysicsHit> Physics::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                               uint32_t layerMask, TriggerQuery triggers) {
    return ToHits(SyncedWorld().SphereCastAll(origin, radius, direction, maxDistance, {layerMask, triggers, {}}));
}

bool Physics::CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction, PhysicsHit& hit,
                          float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
    RaycastHit h;
    if (!SyncedWorld().CapsuleCast(point1, point2, radius, direction, maxDistance, h, {layerMask, triggers, {}})) {
        return false;
    }
    hit = ToHit(h);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask,
                                              TriggerQuery triggers) {
    PhysicsWorld& world = SyncedWorld();
    return ToColliders(world, world.OverlapSphere(center, radius, {layerMask, triggers, {}}));
}

std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                           uint32_t layerMask, TriggerQuery triggers) {
    PhysicsWorld& world = SyncedWorld();
    return ToColliders(world, world.OverlapBox(center, halfExtents, rotation, {layerMask, triggers, {}}));
}

std::vector<Collider*> Physics::OverlapCapsule(glm::vec3 point1, glm::vec3 point2, float radius, uint32_t layerMask,
                                               TriggerQuery triggers) {
    PhysicsWorld& world = SyncedWorld();
    return ToColliders(world, world.OverlapCapsule(point1, point2, radius, {layerMask, triggers, {}}));
}

void Physics::SyncTransforms() {
    PhysicsSystem::Current().SyncTransforms();
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // IgnorePair does nothing when either id is not found, and removing a body erases its pairs,
    // so the setting has to be made again after a collider re-enters the world.
    PhysicsSystem::Current().World().IgnorePair(a.Body(), b.Body(), ignore);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsSystem::Current().World().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // LayersCollide answers false for a layer out of range, so such a layer reads as ignored here,
    // although IgnoreLayerCollision stores nothing for it.
    return !PhysicsSystem::Current().World().LayersCollide(layerA, layerB);
}

}  // namespace clackrun
