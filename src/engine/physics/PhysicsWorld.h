#pragma once
// Collision shapes in space and the queries over them: rays, shape casts,
// overlaps and closest points, plus trigger contacts found by diffing the
// overlapping (trigger, body) pairs once a physics step. There are no forces
// and no dynamics: a body moves only when told to.
//
// A body is static unless marked moving. Static bodies are never tested
// against each other, so a floor of 100,000 resting keys costs nothing a step;
// only bodies that move and the triggers they touch are. Queries need no
// running game: a tool may fill a world and ask it questions.
//
// BodyIds stay valid until RemoveBody; a removed id is never reused for
// another body (its generation changes).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace clackrun {

constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr int kLayerCount = 32;

struct BodyId {
    uint32_t index = 0xffffffffu;
    uint32_t generation = 0;

    bool IsValid() const { return index != 0xffffffffu; }
    friend bool operator==(BodyId a, BodyId b) = default;
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh, ConvexHull };

// A shape in its body's local space. Sizes are final: scale is baked in by the caller.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};    // box, metres
    float radius = 0.5f;            // sphere and capsule, metres
    float height = 2.0f;            // capsule along local Y, caps included, metres
    std::vector<glm::vec3> points;  // mesh vertices, hull points; metres
    std::vector<uint32_t> indices;  // mesh: three per triangle

    static ShapeDesc Box(glm::vec3 halfExtents);
    static ShapeDesc Sphere(float radius);
    static ShapeDesc Capsule(float radius, float height);
    static ShapeDesc Mesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    static ShapeDesc ConvexHull(std::vector<glm::vec3> points);
};

struct BodyDesc {
    ShapeDesc shape;
    glm::vec3 position{0};  // metres
    glm::quat rotation{1, 0, 0, 0};
    int layer = 0;         // 0..31
    bool trigger = false;  // reports contacts, blocks nothing
    bool moving = false;   // kept awake and tested against static triggers
    void* user = nullptr;  // handed back in hits and contacts
};

// Whether a query sees trigger bodies.
enum class TriggerQuery : uint8_t { Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0};   // world, metres
    glm::vec3 normal{0};  // unit, out of the surface hit
    float distance = 0;   // along the cast from its origin, metres
    BodyId body;
    void* user = nullptr;
};

struct TriggerContact {
    enum class Kind : uint8_t { Enter, Stay, Exit };
    Kind kind = Kind::Enter;
    BodyId a;  // a and b are ordered by index; at least one is a trigger
    BodyId b;
    void* userA = nullptr;
    void* userB = nullptr;
};

// What a query looks at besides its shape.
struct QueryFilter {
    uint32_t layerMask = kAllLayers;
    TriggerQuery triggers = TriggerQuery::Ignore;
    BodyId exclude;  // one body to skip, usually the caster's own
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyId AddBody(const BodyDesc& desc);
    // Ends the body's trigger contacts; appends them to endedContacts as exits
    // when given, since the body will not be there to be diffed.
    void RemoveBody(BodyId body, std::vector<TriggerContact>* endedContacts = nullptr);
    bool Contains(BodyId body) const;
    size_t BodyCount() const;

    void SetPose(BodyId body, glm::vec3 position, glm::quat rotation);
    void SetShape(BodyId body, const ShapeDesc& shape);
    void SetLayer(BodyId body, int layer);
    void SetTrigger(BodyId body, bool trigger);
    void SetMoving(BodyId body, bool moving);
    void SetUser(BodyId body, void* user);

    glm::vec3 Position(BodyId body) const;
    glm::quat Rotation(BodyId body) const;
    int Layer(BodyId body) const;
    bool IsTrigger(BodyId body) const;
    bool IsMoving(BodyId body) const;
    void* User(BodyId body) const;
    const ShapeDesc& Shape(BodyId body) const;
    // World axis-aligned box around the body.
    Bounds GetBounds(BodyId body) const;

    // Whether bodies on these layers touch (triggers and the character motor).
    // Every pair of layers does by default. Queries use their layer mask instead.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // Makes two bodies ignore each other, or stop doing so.
    void IgnorePair(BodyId a, BodyId b, bool ignore = true);
    bool IsPairIgnored(BodyId a, BodyId b) const;
    // Both of the above: whether a and b may touch.
    bool CanTouch(BodyId a, BodyId b) const;

    // Casts skip bodies they start inside and surfaces they move away from.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter = {}) const;
    // One hit per body, nearest first.
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                       const QueryFilter& filter = {}) const;
    bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                    const QueryFilter& filter = {}) const;
    std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                          const QueryFilter& filter = {}) const;
    // The capsule runs between the centres of its two end spheres.
    bool CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction, float maxDistance,
                     RaycastHit& hit, const QueryFilter& filter = {}) const;
    std::vector<RaycastHit> CapsuleCastAll(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                                           float maxDistance, const QueryFilter& filter = {}) const;
    // Any shape along its local pose; used by the character motor.
    bool ShapeCast(const ShapeDesc& shape, glm::vec3 position, glm::quat rotation, glm::vec3 direction,
                   float maxDistance, RaycastHit& hit, const QueryFilter& filter = {}) const;

    // Bodies that overlap or touch the shape, in body order.
    std::vector<BodyId> OverlapSphere(glm::vec3 center, float radius, const QueryFilter& filter = {}) const;
    std::vector<BodyId> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                   const QueryFilter& filter = {}) const;
    std::vector<BodyId> OverlapCapsule(glm::vec3 point1, glm::vec3 point2, float radius,
                                       const QueryFilter& filter = {}) const;
    // The deepest penetrations of a shape: for each body it sinks into, the unit
    // direction and distance (metres) that would push the shape out of it.
    struct Penetration {
        BodyId body;
        glm::vec3 direction{0};
        float depth = 0;
    };
    std::vector<Penetration> Penetrations(const ShapeDesc& shape, glm::vec3 position, glm::quat rotation,
                                          const QueryFilter& filter = {}) const;

    // The point of the body nearest to point; point itself when it is inside.
    glm::vec3 ClosestPoint(BodyId body, glm::vec3 point) const;

    // Finds the trigger contacts of this step: new pairs enter, kept pairs stay,
    // lost pairs exit (so a teleport out gives an exit). Returns them in a stable
    // order; the vector lives until the next call.
    const std::vector<TriggerContact>& StepTriggers();
    // Pairs touching after the last StepTriggers.
    size_t TriggerPairCount() const;

    struct Impl;  // the Bullet side, private to the .cpp

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace clackrun
