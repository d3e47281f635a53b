/*
 * Stores collision bodies in a Bullet collision world and answers casts, overlaps, closest points
 * and trigger contacts about them; it runs no dynamics, and bodies move through SetPose. AddBody
 * builds a Bullet shape and queues the body; Flush moves queued bodies into the broadphase before
 * the next cast, overlap or step. Casts and overlaps run Bullet's tests with callbacks that filter
 * bodies and collect hits. StepTriggers compares the touching pairs with those of the previous
 * step to make enter, stay and exit events. Ids pair a slot index with a generation, so a removed
 * body's id is recognised.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Log.h"

namespace clackrun {

namespace {

// Boxes and hulls keep a skin this thin so edges stay sharp and a floor of
// adjacent boxes has no rounded seams to catch on, metres.
constexpr btScalar kShapeMargin = 0.001f;
// A cast counts as starting inside a body sunk deeper than this, metres.
constexpr float kStartInsideDepth = 1e-4f;

btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// glm's constructor takes w first and Bullet's takes it last, so the order differs in the two
// directions.
btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
btTransform Pose(glm::vec3 p, glm::quat q) {
    return btTransform(ToBt(q), ToBt(p));
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    // Ordering the indices makes the key the same for (a, b) and (b, a). Slots 5 and 2 give 2 in
    // the high half and 5 in the low one, whichever way they are passed. The generation is not
    // part of it.
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

glm::quat RotationFromY(glm::vec3 axis) {
    float len = glm::length(axis);
    // Two end points in one place give no axis; the capsule is then a sphere and needs no turn.
    if (len < 1e-6f) return {1, 0, 0, 0};
    return glm::rotation(glm::vec3(0, 1, 0), axis / len);
}

// A shape and the data it points into.
struct BuiltShape {
    // Bullet's mesh shape holds a pointer to the index array, which in turn points into the two
    // vectors below. They have to live as long as the shape and must not be resized once it is
    // built.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<int> meshIndices;
    std::vector<btScalar> meshVertices;
};

std::unique_ptr<btConvexShape> MakeConvex(const ShapeDesc& d) {
    switch (d.kind) {
        case ShapeKind::Box: {
            // A flat box is thickened to the skin: half extents (2, 0, 2) become (2, 0.001, 2).
            // The box's core is its size less the margin, which would otherwise turn negative.
            auto box = std::make_unique<btBoxShape>(ToBt(glm::max(d.halfExtents, glm::vec3(kShapeMargin))));
            box->setMargin(kShapeMargin);
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(d.radius, 1e-4f));
        case ShapeKind::Capsule: {
            float r = std::max(d.radius, 1e-4f);
            // Bullet wants the length between the cap centres, while height includes the caps:
            // radius 0.5 and height 2 give 1. A height under twice the radius gives 0, which is a
            // sphere.
            return std::make_unique<btCapsuleShape>(r, std::max(0.0f, d.height - 2 * r));
        }
        case ShapeKind::ConvexHull: {
            if (d.points.empty()) return nullptr;
            auto hull = std::make_unique<btConvexHullShape>();
            for (glm::vec3 p : d.points) hull->addPoint(ToBt(p), false);
            hull->recalcLocalAabb();
            hull->setMargin(kShapeMargin);
            return hull;
        }
        case ShapeKind::Mesh:
            return nullptr;
    }
    return nullptr;
}

void Build(const ShapeDesc& d, BuiltShape& out) {
    // Frees the old shape, so a caller changing a body in use has to take it out of the broadphase
    // first, as SetShape does.
    out = {};
    if (d.kind != ShapeKind::Mesh) {
        out.shape = MakeConvex(d);
        // An empty hull still gets a shape, so the body has one to point at. Code that casts to
        // btConvexShape has to tell the empty type apart first.
        if (!out.shape) out.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // A trailing partial triangle is dropped: 7 indices give 2 triangles. One index past the
    // vertices rejects the whole mesh, since Bullet would read outside the array; the body then
    // exists with an empty shape.
    size_t triangles = d.indices.size() / 3;
    for (size_t i = 0; i < triangles * 3; ++i) {
        if (d.indices[i] >= d.points.size()) {
            Log::Error("Mesh shape index {} is past its {} vertices", d.indices[i], d.points.size());
            triangles = 0;
            break;
        }
    }
    if (triangles == 0) {
        out.shape = std::make_unique<btEmptyShape>();
        return;
    }
    out.meshIndices.assign(d.indices.begin(), d.indices.begin() + triangles * 3);
    out.meshVertices.reserve(d.points.size() * 3);
    for (glm::vec3 p : d.points) {
        out.meshVertices.push_back(p.x);
        out.meshVertices.push_back(p.y);
        out.meshVertices.push_back(p.z);
    }
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(int(triangles), out.meshIndices.data(),
                                                            int(3 * sizeof(int)), int(d.points.size()),
                                                            out.meshVertices.data(), int(3 * sizeof(btScalar)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    shape->setMargin(kShapeMargin);
    out.shape = std::move(shape);
}

}  // namespace

ShapeDesc ShapeDesc::Box(glm::vec3 halfExtents) {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.halfExtents = halfExtents;
    return d;
}
ShapeDesc ShapeDesc::Sphere(float radius) {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius;
    return d;
}
ShapeDesc ShapeDesc::Capsule(float radius, float height) {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    return d;
}
ShapeDesc ShapeDesc::Mesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.points = std::move(vertices);
    d.indices = std::move(indices);
    return d;
}
ShapeDesc ShapeDesc::ConvexHull(std::vector<glm::vec3> points) {
    ShapeDesc d;
    d.kind = ShapeKind::ConvexHull;
    d.points = std::move(points);
    return d;
}

// One collision object and what the world knows of it. Slots own it through a pointer, so its
// address stays put while the slot list grows; the Bullet object's user pointer depends on that.
// desc is kept beside the built shape because ClosestPoint reads a mesh's triangles from it.
struct Body {
    BodyId id;
    ShapeDesc desc;
    BuiltShape built;
    std::unique_ptr<btCollisionObject> object;
    int layer = 0;
    bool trigger = false;
    bool moving = false;
    bool inWorld = false;  // in the broadphase; new bodies wait in the pending list
    void* user = nullptr;
};

namespace {

Body* BodyOf(const btCollisionObject* object) {
    return static_cast<Body*>(object->getUserPointer());
}
Body* BodyOf(const btBroadphaseProxy* proxy) {
    return BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
}

// Static bodies never meet each other, and only a trigger makes a pair worth
// keeping: everything else is found by queries.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Body* a = BodyOf(p0);
        const Body* b = BodyOf(p1);
        // A static trigger with a moving solid is kept, two moving solids are not. Bullet asks
        // when it creates a pair, so a change of trigger or moving has to put the body back
        // through Reinsert.
        return (a->trigger || b->trigger) && (a->moving || b->moving);
    }
};

// Deepest contact between two objects; positive when apart.
struct DepthCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    float deepest = SIMD_INFINITY;
    glm::vec3 push{0};  // unit, moves `self` out
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            glm::vec3 n = ToGlm(cp.m_normalWorldOnB);
            // Bullet's normal points from the second object towards the first, so it pushes the
            // first one out and is turned round when self is the second.
            push = (w0->getCollisionObject() == self) ? n : -n;
        }
        return 0;
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    // The dispatcher and the world keep pointers to members declared before them, so this order of
    // declaration matters: members are destroyed in reverse.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    PairFilter pairFilter;
    std::unique_ptr<btCollisionWorld> world;

    struct Slot {
        std::unique_ptr<Body> body;
        // Raised when the body is removed, so ids issued earlier for this slot stop matching once
        // it is reused.
        uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<BodyId> pending;
    // Steps left until the tree of resting bodies is rebuilt after a large batch; 0 for none.
    int rebuildIn = 0;
    size_t count = 0;

    uint32_t layerRows[kLayerCount];
    // Keys of ignored pairs, built from slot indices alone. RemoveBody has to erase them, or the
    // next body in the slot would inherit them.
    std::unordered_set<uint64_t> ignored;

    struct Contact {
        uint64_t key;
        BodyId a, b;
    };
    std::vector<Contact> contacts;  // sorted by key
    std::vector<Contact> scratch;
    std::vector<TriggerContact> events;

    Impl() {
        std::fill(std::begin(layerRows), std::end(layerRows), kAllLayers);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        // Few pairs exist, so check them all each step; never spend a step
        // re-balancing the tree of resting bodies.
        broadphase.m_cupdates = 100;
        broadphase.m_fupdates = 0;
        world = std::make_unique<btCollisionWorld>(&dispatcher, &broadphase, &config);
        world->setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        // slots is declared after world and so is destroyed before it, yet btCollisionWorld's
        // destructor walks the objects still in it. They have to be taken out here.
        for (auto& s : slots) {
            if (s.body && s.body->inWorld) world->removeCollisionObject(s.body->object.get());
        }
    }

    // Null for an id out of range or of an older generation; Get throws for the same ids.
    Body* Find(BodyId id) const {
        if (id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.body.get() : nullptr;
    }
    Body& Get(BodyId id) const {
        Body* b = Find(id);
        if (!b) throw std::invalid_argument("no such physics body");
        return *b;
    }

    void Configure(Body& b) {
        btCollisionObject& o = *b.object;
        int flags =
            o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        flags |= b.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        // Resting bodies sleep: the world then skips them when it refreshes boxes.
        o.forceActivationState(b.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }

    // Bodies reach the broadphase in batches, before the next query or step,
    // in a scrambled order: its tree grows by nearest branch, and a floor added
    // key by key in rows would otherwise grow it into a deep chain, making every
    // insertion and every query cost the size of the floor.
    void Insert(Body& b) { pending.push_back(b.id); }
    void Detach(Body& b) {
        if (!b.inWorld) return;
        // Also drops the body's broadphase pairs. The list of trigger contacts is separate and is
        // not touched.
        world->removeCollisionObject(b.object.get());
        b.inWorld = false;
    }
    void Flush() {
        if (pending.empty()) return;
        uint64_t state = 0x9e3779b97f4a7c15ull;  // fixed, so every run builds the same tree
        // A Fisher-Yates shuffle driven by xorshift steps. The start value must not be zero, as
        // xorshift never leaves zero.
        for (size_t i = pending.size(); i > 1; --i) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            std::swap(pending[i - 1], pending[state % i]);
        }
        for (BodyId id : pending) {
            Body* b = Find(id);
            // Null when the body was removed while waiting; already in when it was queued twice,
            // for instance by two SetShape calls in a row.
            if (!b || b->inWorld) continue;
            world->addCollisionObject(b->object.get());
            b->inWorld = true;
        }
        // Resting bodies move to the broadphase's tree of fixed bodies two
        // steps after they arrive; rebuild that tree once they are all there,
        // so its nodes lie in memory in tree order.
        if (pending.size() >= 1024) rebuildIn = 3;
        pending.clear();
    }
    // Puts the body back in the broadphase so its pairs are judged afresh.
    void Reinsert(Body& b) {
        Detach(b);
        Insert(b);
    }

    bool CanTouch(const Body& a, const Body& b) const {
        // Layers are clamped when stored, so they index the table within range.
        if (!(layerRows[a.layer] & (1u << b.layer))) return false;
        return ignored.empty() || !ignored.count(PairKey(a.id.index, b.id.index));
    }

    // Queries go by the mask and the filter, not by the layer table. An excluded body also hides
    // the bodies it ignores, so a sweep made for that body passes through them.
    bool Accepts(const Body& b, const QueryFilter& f) const {
        if (!(f.layerMask & (1u << b.layer))) return false;
        if (b.trigger && f.triggers == TriggerQuery::Ignore) return false;
        if (f.exclude.IsValid()) {
            if (b.id == f.exclude) return false;
            if (!ignored.empty() && ignored.count(PairKey(b.id.index, f.exclude.index))) return false;
        }
        return true;
    }

    // Deepest contact of a free-standing object against a body; positive when apart.
    float Depth(btCollisionObject& probe, Body& b, glm::vec3* push = nullptr) const {
        DepthCallback cb;
        cb.self = &probe;
        cb.m_closestDistanceThreshold = 0;
        world->contactPairTest(&probe, b.object.get(), cb);
        if (push) *push = cb.push;
        return cb.deepest;
    }

    // Whether a trigger pair overlaps or touches. Two convex shapes need only the
    // distance between their cores, which is much cheaper than the depth of a
    // contact; anything else (a mesh, or a distance the solver gives up on) asks
    // for the contact.
    bool Touching(Body& a, Body& b) const {
        if (a.desc.kind != ShapeKind::Mesh && b.desc.kind != ShapeKind::Mesh &&
            a.built.shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE &&
            b.built.shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
            // For a sphere or capsule the core is a point or segment and the margin is the radius.
            // Spheres of radius 0.5 with centres 0.9 apart pass, as 0.9 <= 1.0; at 1.1 they do
            // not.
            auto* ca = static_cast<const btConvexShape*>(a.built.shape.get());
            auto* cb = static_cast<const btConvexShape*>(b.built.shape.get());
            const btTransform& ta = a.object->getWorldTransform();
            const btTransform& tb = b.object->getWorldTransform();
            btGjkEpaSolver2::sResults r;
            if (btGjkEpaSolver2::Distance(ca, ta, cb, tb, tb.getOrigin() - ta.getOrigin(), r))
                return r.distance <= ca->getMargin() + cb->getMargin();
            // Penetrating means even the cores overlap, so there is no distance to compare but the
            // answer is known.
            if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
        }
        return Depth(*a.object, b) <= 0;
    }

    bool PointInside(const Body& b, glm::vec3 p) const {
        // A mesh is a surface without an inside, so a ray is tested against it wherever it starts.
        if (b.desc.kind == ShapeKind::Mesh) return false;
        auto* convex = static_cast<const btConvexShape*>(b.built.shape.get());
        if (b.built.shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return false;
        btGjkEpaSolver2::sResults r;
        return btGjkEpaSolver2::SignedDistance(ToBt(p), 0, convex, b.object->getWorldTransform(), r) < 0;
    }

    void SortHits(std::vector<RaycastHit>& hits) const {
        std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
            return x.distance != y.distance ? x.distance < y.distance : x.body.index < y.body.index;
        });
    }

    std::vector<RaycastHit> Ray(glm::vec3 origin, glm::vec3 direction, float maxDistance, const QueryFilter& filter,
                                bool all);
    std::vector<RaycastHit> Cast(const btConvexShape& shape, const btTransform& from, glm::vec3 direction,
                                 float maxDistance, const QueryFilter& filter, bool all);
    std::vector<BodyId> Overlap(btConvexShape& shape, const btTransform& pose, const QueryFilter& filter);
};

namespace {

// Keeps the nearest hit per body, or only the nearest of all.
struct HitCollector {
    bool all = false;
    std::vector<RaycastHit> hits;

    void Add(const RaycastHit& hit) {
        if (!all) {
            if (hits.empty())
                hits.push_back(hit);
            else if (hit.distance < hits[0].distance)
                hits[0] = hit;
            return;
        }
        // Bullet may report several hits for a body, such as one for each triangle of a mesh that
        // the ray crosses; they collapse to the nearest.
        for (auto& h : hits) {
            if (h.body == hit.body) {
                if (hit.distance < h.distance) h = hit;
                return;
            }
        }
        hits.push_back(hit);
    }
};

struct RayCallback final : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    QueryFilter filter;
    glm::vec3 origin{0}, dir{0};
    float length = 0;
    HitCollector collector;

    // Refusing a body here makes a ray that starts inside it pass out without a hit on its far
    // side.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* b = BodyOf(proxy);
        if (!impl->Accepts(*b, filter)) return false;
        // Outside the body's box the start cannot be inside the body.
        const btVector3 o = ToBt(origin);
        if (!TestPointAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, o)) return true;
        return !impl->PointInside(*b, origin);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        glm::vec3 n =
            ToGlm(normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        if (glm::dot(n, dir) > 0) return m_closestHitFraction;  // the back of a surface
        float len = glm::length(n);
        RaycastHit hit;
        // The fraction is the share of the ray travelled: 0.25 of a 20 m ray is 5 m.
        hit.distance = float(r.m_hitFraction) * length;
        hit.point = origin + dir * hit.distance;
        hit.normal = len > 0 ? n / len : -dir;
        hit.body = BodyOf(o)->id;
        hit.user = BodyOf(o)->user;
        collector.Add(hit);
        m_collisionObject = o;
        // Lowering the fraction lets Bullet skip what lies farther. When collecting all hits it
        // has to stay, or bodies behind the first would go missing.
        if (!collector.all) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

struct CastCallback final : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    QueryFilter filter;
    btCollisionObject* probe = nullptr;  // the shape at its start, to test start-inside
    btVector3 probeMin, probeMax;        // its box there
    glm::vec3 origin{0}, dir{0};
    float length = 0;
    HitCollector collector;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Body* b = BodyOf(proxy);
        if (!impl->Accepts(*b, filter)) return false;
        btVector3 lo, hi;
        b->built.shape->getAabb(b->object->getWorldTransform(), lo, hi);
        if (!TestAabbAgainstAabb2(lo, hi, probeMin, probeMax)) return true;
        // Resting contact still counts: a body the shape is sunk 0.00005 m into is tested, one it
        // is sunk 0.01 m into is not, so a shape stuck in a body can be moved out of it.
        return impl->Depth(*probe, *b) >= -kStartInsideDepth;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        glm::vec3 n =
            ToGlm(normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        float len = glm::length(n);
        if (len <= 0) return m_closestHitFraction;
        // The test below compares a cosine, so the normal must have unit length first. Sliding
        // along x over a floor gives 0, which is above -0.0001 and is dropped; a wall facing the
        // cast gives -1 and is recorded.
        n /= len;
        // A surface the cast slides along or leaves is no obstacle.
        if (glm::dot(n, dir) > -1e-4f) return m_closestHitFraction;
        RaycastHit hit;
        // How far the shape travels, not how far away the contact point lies: a sphere of radius
        // 0.5 cast down from 3 m above a floor reports about 2.5.
        hit.distance = float(r.m_hitFraction) * length;
        hit.point = ToGlm(r.m_hitPointLocal);
        hit.normal = n;
        hit.body = BodyOf(o)->id;
        hit.user = BodyOf(o)->user;
        collector.Add(hit);
        if (!collector.all) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    QueryFilter filter;
    std::vector<BodyId> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return impl->Accepts(*BodyOf(proxy), filter); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        // One of the two is the query's own object, which carries no body.
        const btCollisionObject* o = w0->getCollisionObject();
        if (!o->getUserPointer()) o = w1->getCollisionObject();
        BodyId id = BodyOf(o)->id;
        if (std::find(found.begin(), found.end(), id) == found.end()) found.push_back(id);
        return 0;
    }
};

}  // namespace

std::vector<RaycastHit> PhysicsWorld::Impl::Ray(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                const QueryFilter& filter, bool all) {
    float len = glm::length(direction);
    // Written as !(x > 0) so that NaN is refused along with zero and negative distances.
    if (len < 1e-12f || !(maxDistance > 0)) return {};
    Flush();
    RayCallback cb;
    cb.impl = this;
    cb.filter = filter;
    cb.origin = origin;
    cb.dir = direction / len;
    // An infinite distance would make the end point infinite or NaN, so the ray is cut at 1e6 m.
    cb.length = std::min(maxDistance, 1e6f);
    cb.collector.all = all;
    world->rayTest(ToBt(origin), ToBt(origin + cb.dir * cb.length), cb);
    SortHits(cb.collector.hits);
    return std::move(cb.collector.hits);
}

std::vector<RaycastHit> PhysicsWorld::Impl::Cast(const btConvexShape& shape, const btTransform& from,
                                                 glm::vec3 direction, float maxDistance, const QueryFilter& filter,
                                                 bool all) {
    float len = glm::length(direction);
    if (len < 1e-12f || !(maxDistance > 0)) return {};
    Flush();
    // A temporary object that is not added to the world, so the sweep cannot hit it. It lends the
    // start pose to Depth for the start-inside test.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(from);
    CastCallback cb;
    cb.impl = this;
    cb.filter = filter;
    cb.probe = &probe;
    shape.getAabb(from, cb.probeMin, cb.probeMax);
    cb.origin = ToGlm(from.getOrigin());
    cb.dir = direction / len;
    cb.length = std::min(maxDistance, 1e6f);
    cb.collector.all = all;
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(cb.dir * cb.length));
    world->convexSweepTest(&shape, from, to, cb);
    SortHits(cb.collector.hits);
    return std::move(cb.collector.hits);
}

std::vector<BodyId> PhysicsWorld::Impl::Overlap(btConvexShape& shape, const btTransform& pose,
                                                const QueryFilter& filter) {
    Flush();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb;
    cb.impl = this;
    cb.filter = filter;
    world->contactTest(&probe, cb);
    // Slot order makes the result independent of the order in which Bullet walks its tree.
    std::sort(cb.found.begin(), cb.found.end(), [](BodyId a, BodyId b) { return a.index < b.index; });
    return std::move(cb.found);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Reuses a freed slot before growing the list. The body is only queued for the broadphase here,
// yet it can be read, moved or removed at once through its id.
BodyId PhysicsWorld::AddBody(const BodyDesc& desc) {
    Impl& m = *impl_;
    uint32_t index;
    if (!m.freeSlots.empty()) {
        index = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        index = uint32_t(m.slots.size());
        m.slots.emplace_back();
    }
    auto body = std::make_unique<Body>();
    Body& b = *body;
    b.id = {index, m.slots[index].generation};
    b.desc = desc.shape;
    b.layer = std::clamp(desc.layer, 0, kLayerCount - 1);
    b.trigger = desc.trigger;
    b.moving = desc.moving;
    b.user = desc.user;
    Build(desc.shape, b.built);
    b.object = std::make_unique<btCollisionObject>();
    b.object->setCollisionShape(b.built.shape.get());
    b.object->setWorldTransform(Pose(desc.position, desc.rotation));
    b.object->setUserPointer(&b);
    m.Configure(b);
    m.slots[index].body = std::move(body);
    m.Insert(b);
    ++m.count;
    return b.id;
}

void PhysicsWorld::RemoveBody(BodyId id, std::vector<TriggerContact>* endedContacts) {
    Impl& m = *impl_;
    Body* b = m.Find(id);
    if (!b) return;
    auto& contacts = m.contacts;
    // The contacts go first, while both bodies still exist, because their user pointers are read
    // for the exit. Left in place, a contact would make the next StepTriggers throw on an id that
    // is gone.
    contacts.erase(
        std::remove_if(
            contacts.begin(), contacts.end(),
            [&](const Impl::Contact& c) {
                if (c.a != id && c.b != id) return false;
                if (endedContacts) {
                    endedContacts->push_back({TriggerContact::Kind::Exit, c.a, c.b, m.Get(c.a).user, m.Get(c.b).user});
                }
                return true;
            }),
        contacts.end());
    if (!m.ignored.empty()) {
        std::erase_if(m.ignored, [&](uint64_t key) {
            return uint32_t(key >> 32) == id.index || uint32_t(key & 0xffffffffu) == id.index;
        });
    }
    // Bullet holds a raw pointer to the object, so it has to leave the world before the reset
    // below frees it.
    m.Detach(*b);
    Impl::Slot& slot = m.slots[id.index];
    slot.body.reset();
    ++slot.generation;
    m.freeSlots.push_back(id.index);
    --m.count;
}

bool PhysicsWorld::Contains(BodyId body) const {
    return impl_->Find(body) != nullptr;
}
size_t PhysicsWorld::BodyCount() const {
    return impl_->count;
}

void PhysicsWorld::SetPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    Body& b = impl_->Get(id);
    b.object->setWorldTransform(Pose(position, rotation));
    // A body still waiting gets its box when Flush adds it. For one in the world this call is what
    // keeps the broadphase box in step with the pose.
    if (b.inWorld) impl_->world->updateSingleAabb(b.object.get());
}

void PhysicsWorld::SetShape(BodyId id, const ShapeDesc& shape) {
    Body& b = impl_->Get(id);
    // Out of the broadphase before Build frees the old shape, and back in at the next Flush with a
    // box of the new size. Contacts recorded so far stay, so a pair still touching goes on as
    // Stay.
    impl_->Detach(b);
    b.desc = shape;
    Build(shape, b.built);
    b.object->setCollisionShape(b.built.shape.get());
    impl_->Insert(b);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    // No reinsertion is needed, because layers are checked afresh in CanTouch and Accepts. A
    // trigger contact the new layer forbids ends with an Exit on the next step.
    impl_->Get(id).layer = std::clamp(layer, 0, kLayerCount - 1);
}

void PhysicsWorld::SetTrigger(BodyId id, bool trigger) {
    Body& b = impl_->Get(id);
    if (b.trigger == trigger) return;
    b.trigger = trigger;
    impl_->Configure(b);
    impl_->Reinsert(b);
}

void PhysicsWorld::SetMoving(BodyId id, bool moving) {
    Body& b = impl_->Get(id);
    if (b.moving == moving) return;
    b.moving = moving;
    impl_->Configure(b);
    impl_->Reinsert(b);
}

void PhysicsWorld::SetUser(BodyId id, void* user) {
    impl_->Get(id).user = user;
}

glm::vec3 PhysicsWorld::Position(BodyId id) const {
    return ToGlm(impl_->Get(id).object->getWorldTransform().getOrigin());
}
glm::quat PhysicsWorld::Rotation(BodyId id) const {
    return ToGlm(impl_->Get(id).object->getWorldTransform().getRotation());
}
int PhysicsWorld::Layer(BodyId id) const {
    return impl_->Get(id).layer;
}
bool PhysicsWorld::IsTrigger(BodyId id) const {
    return impl_->Get(id).trigger;
}
bool PhysicsWorld::IsMoving(BodyId id) const {
    return impl_->Get(id).moving;
}
void* PhysicsWorld::User(BodyId id) const {
    return impl_->Get(id).user;
}
const ShapeDesc& PhysicsWorld::Shape(BodyId id) const {
    return impl_->Get(id).desc;
}

Bounds PhysicsWorld::GetBounds(BodyId id) const {
    Body& b = impl_->Get(id);
    btVector3 lo, hi;
    b.built.shape->getAabb(b.object->getWorldTransform(), lo, hi);
    if (b.built.shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) lo = hi = b.object->getWorldTransform().getOrigin();
    return Bounds::FromMinMax(ToGlm(lo), ToGlm(hi));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    // Both directions are stored, so CanTouch and LayersCollide need to read just one row. Layers
    // 2 and 5 change bit 5 of row 2 and bit 2 of row 5.
    auto set = [&](int row, int col) {
        if (collide)
            impl_->layerRows[row] |= 1u << col;
        else
            impl_->layerRows[row] &= ~(1u << col);
    };
    set(a, b);
    set(b, a);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return impl_->layerRows[a] & (1u << b);
}

void PhysicsWorld::IgnorePair(BodyId a, BodyId b, bool ignore) {
    // Stale ids are refused here, as the key holds only slot indices and would otherwise apply to
    // whichever body now uses the slot.
    if (!impl_->Find(a) || !impl_->Find(b)) return;
    uint64_t key = PairKey(a.index, b.index);
    if (ignore)
        impl_->ignored.insert(key);
    else
        impl_->ignored.erase(key);
}

bool PhysicsWorld::IsPairIgnored(BodyId a, BodyId b) const {
    return impl_->Find(a) && impl_->Find(b) && impl_->ignored.count(PairKey(a.index, b.index));
}

bool PhysicsWorld::CanTouch(BodyId a, BodyId b) const {
    Body* x = impl_->Find(a);
    Body* y = impl_->Find(b);
    return x && y && impl_->CanTouch(*x, *y);
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                           const QueryFilter& filter) const {
    auto hits = impl_->Ray(origin, direction, maxDistance, filter, false);
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 const QueryFilter& filter) const {
    return impl_->Ray(origin, direction, maxDistance, filter, true);
}

bool PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                              const QueryFilter& filter) const {
    return ShapeCast(ShapeDesc::Sphere(radius), origin, {1, 0, 0, 0}, direction, maxDistance, hit, filter);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                    float maxDistance, const QueryFilter& filter) const {
    btSphereShape sphere(std::max(radius, 1e-4f));
    return impl_->Cast(sphere, Pose(origin, {1, 0, 0, 0}), direction, maxDistance, filter, true);
}

bool PhysicsWorld::CapsuleCast(glm::vec3 p1, glm::vec3 p2, float radius, glm::vec3 direction, float maxDistance,
                               RaycastHit& hit, const QueryFilter& filter) const {
    float r = std::max(radius, 1e-4f);
    // ShapeCast takes a full height and MakeConvex takes the caps off again: ends 1 m apart with
    // radius 0.5 give 2, then 1 once more. The capsule is centred midway between the ends, its y
    // axis turned onto their line.
    return ShapeCast(ShapeDesc::Capsule(r, glm::length(p2 - p1) + 2 * r), (p1 + p2) * 0.5f, RotationFromY(p2 - p1),
                     direction, maxDistance, hit, filter);
}

std::vector<RaycastHit> PhysicsWorld::CapsuleCastAll(glm::vec3 p1, glm::vec3 p2, float radius, glm::vec3 direction,
                                                     float maxDistance, const QueryFilter& filter) const {
    btCapsuleShape capsule(std::max(radius, 1e-4f), glm::length(p2 - p1));
    return impl_->Cast(capsule, Pose((p1 + p2) * 0.5f, RotationFromY(p2 - p1)), direction, maxDistance, filter, true);
}

bool PhysicsWorld::ShapeCast(const ShapeDesc& shape, glm::vec3 position, glm::quat rotation, glm::vec3 direction,
                             float maxDistance, RaycastHit& hit, const QueryFilter& filter) const {
    auto convex = MakeConvex(shape);
    if (!convex) return false;
    auto hits = impl_->Cast(*convex, Pose(position, rotation), direction, maxDistance, filter, false);
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

std::vector<BodyId> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, const QueryFilter& filter) const {
    btSphereShape sphere(std::max(radius, 1e-4f));
    return impl_->Overlap(sphere, Pose(center, {1, 0, 0, 0}), filter);
}

std::vector<BodyId> PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                             const QueryFilter& filter) const {
    auto box = MakeConvex(ShapeDesc::Box(halfExtents));
    return impl_->Overlap(*box, Pose(center, rotation), filter);
}

std::vector<BodyId> PhysicsWorld::OverlapCapsule(glm::vec3 p1, glm::vec3 p2, float radius,
                                                 const QueryFilter& filter) const {
    btCapsuleShape capsule(std::max(radius, 1e-4f), glm::length(p2 - p1));
    return impl_->Overlap(capsule, Pose((p1 + p2) * 0.5f, RotationFromY(p2 - p1)), filter);
}

std::vector<PhysicsWorld::Penetration> PhysicsWorld::Penetrations(const ShapeDesc& shape, glm::vec3 position,
                                                                  glm::quat rotation, const QueryFilter& filter) const {
    std::vector<Penetration> out;
    auto convex = MakeConvex(shape);
    if (!convex) return out;
    btCollisionObject probe;
    probe.setCollisionShape(convex.get());
    probe.setWorldTransform(Pose(position, rotation));
    for (BodyId id : impl_->Overlap(*convex, probe.getWorldTransform(), filter)) {
        glm::vec3 push;
        float depth = impl_->Depth(probe, impl_->Get(id), &push);
        // Overlap also lists bodies that merely touch; at depth 0 they are left out. The length
        // test guards normalize against a push left at zero. A depth of -0.2 is returned as 0.2
        // along the way out.
        if (depth < 0 && glm::length(push) > 0.5f) out.push_back({id, glm::normalize(push), -depth});
    }
    return out;
}

glm::vec3 PhysicsWorld::ClosestPoint(BodyId id, glm::vec3 point) const {
    Body& b = impl_->Get(id);
    const btTransform& pose = b.object->getWorldTransform();
    if (b.desc.kind != ShapeKind::Mesh) {
        if (b.built.shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return ToGlm(pose.getOrigin());
        btGjkEpaSolver2::sResults r;
        float d =
            btGjkEpaSolver2::SignedDistance(ToBt(point), 0, static_cast<btConvexShape*>(b.built.shape.get()), pose, r);
        // Zero or less means the point is inside or on the surface. SIMD_INFINITY is the solver's
        // answer when it finds no result, and the point is then given back unchanged.
        if (d <= 0 || d == SIMD_INFINITY) return point;
        return ToGlm(r.witnesses[0]);
    }
    // A mesh has no inside: the nearest point over its triangles.
    const auto& v = b.desc.points;
    const auto& ix = b.desc.indices;
    // The vertices are in the body's space. Moving the point there once is cheaper than moving the
    // vertices out, and a rigid pose keeps distances the same. With no triangles this point is
    // also the result.
    glm::vec3 local = ToGlm(pose.inverse() * ToBt(point));
    glm::vec3 best = local;
    float bestDist = INFINITY;
    for (size_t i = 0; i + 2 < ix.size(); i += 3) {
        if (ix[i] >= v.size() || ix[i + 1] >= v.size() || ix[i + 2] >= v.size()) break;
        glm::vec3 a = v[ix[i]], bb = v[ix[i + 1]], c = v[ix[i + 2]];
        // Closest point on a triangle, by its Voronoi regions.
        glm::vec3 ab = bb - a, ac = c - a, ap = local - a, q;
        float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
        glm::vec3 bp = local - bb, cp = local - c;
        float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp), d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
        // va, vb and vc are the unscaled weights of the corners. For corners (0, 0, 0), (1, 0, 0),
        // (0, 1, 0) and the point (0.25, 0.25, 3) they come to 0.5, 0.25 and 0.25, so q is (0.25,
        // 0.25, 0).
        float va = d3 * d6 - d5 * d4, vb = d5 * d2 - d1 * d6, vc = d1 * d4 - d3 * d2;
        // Corners are tried first, then edges, then the face; the later tests count on the earlier
        // ones having failed. For the same triangle and the point (0.5, -1, 0), d1 is 0.5, d3 is
        // -0.5 and vc is -1, so q lies halfway along ab.
        if (d1 <= 0 && d2 <= 0)
            q = a;
        else if (d3 >= 0 && d4 <= d3)
            q = bb;
        else if (d6 >= 0 && d5 <= d6)
            q = c;
        else if (vc <= 0 && d1 >= 0 && d3 <= 0)
            q = a + ab * (d1 / (d1 - d3));
        else if (vb <= 0 && d2 >= 0 && d6 <= 0)
            q = a + ac * (d2 / (d2 - d6));
        else if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
            q = bb + (c - bb) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
        else {
            float denom = 1.0f / (va + vb + vc);
            q = a + ab * (vb * denom) + ac * (vc * denom);
        }
        float dist = glm::dot(q - local, q - local);
        if (dist < bestDist) {
            bestDist = dist;
            best = q;
        }
    }
    return ToGlm(pose * ToBt(best));
}

// The returned list belongs to the world and is overwritten by the next call, so a caller has to
// copy what it needs beyond that.
const std::vector<TriggerContact>& PhysicsWorld::StepTriggers() {
    Impl& m = *impl_;
    m.events.clear();
    // Comes before the pair search so that waiting bodies take part in this step. A batch of 1024
    // or more sets rebuildIn to 3, which the steps count down to 2, 1 and 0, rebuilding the tree
    // in the third.
    m.Flush();
    m.world->computeOverlappingPairs();
    // Bullet would otherwise re-sort one random branch of the resting tree a
    // step for as many steps as it has leaves: a walk through cold memory that
    // grows with the floor. The rebuild below keeps it in shape instead.
    m.broadphase.m_fixedleft = 0;
    // Small leaf groups: Bullet's bottom-up pass is cubic in the group size.
    if (m.rebuildIn > 0 && --m.rebuildIn == 0) m.broadphase.m_sets[1].optimizeTopDown(4);
    auto& current = m.scratch;
    current.clear();
    btBroadphasePairArray& pairs = m.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        Body* a = BodyOf(pairs[i].m_pProxy0);
        Body* b = BodyOf(pairs[i].m_pProxy1);
        // A broadphase pair only says that two boxes overlap. The cheap layer and ignore checks
        // come before the exact shape test.
        if (!(a->trigger || b->trigger) || !m.CanTouch(*a, *b)) continue;
        if (!m.Touching(*a, *b)) continue;
        // Lower slot first, so a pair keeps the same a and b from step to step.
        if (a->id.index > b->id.index) std::swap(a, b);
        current.push_back({PairKey(a->id.index, b->id.index), a->id, b->id});
    }
    // m.contacts was sorted the same way a step ago, so the loops below can compare the two lists
    // in one forward walk each.
    std::sort(current.begin(), current.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
    auto event = [&](TriggerContact::Kind kind, const Impl::Contact& c) {
        m.events.push_back({kind, c.a, c.b, m.Get(c.a).user, m.Get(c.b).user});
    };
    // Exits first, so a body passing from one trigger to the next leaves before it enters.
    size_t j = 0;
    // With old keys 1 and 2 and new keys 2 and 3, this loop reports Exit for 1, and the next one
    // Stay for 2 and Enter for 3.
    for (const auto& old : m.contacts) {
        while (j < current.size() && current[j].key < old.key) ++j;
        if (j == current.size() || current[j].key != old.key) event(TriggerContact::Kind::Exit, old);
    }
    j = 0;
    for (const auto& now : current) {
        while (j < m.contacts.size() && m.contacts[j].key < now.key) ++j;
        bool kept = j < m.contacts.size() && m.contacts[j].key == now.key;
        event(kept ? TriggerContact::Kind::Stay : TriggerContact::Kind::Enter, now);
    }
    // The swap makes this step's pairs the ones to compare with next time and hands the old buffer
    // to scratch for reuse.
    m.contacts.swap(current);
    return m.events;
}

size_t PhysicsWorld::TriggerPairCount() const {
    return impl_->contacts.size();
}

}  // namespace clackrun
