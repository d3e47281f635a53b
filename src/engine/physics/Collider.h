#pragma once
// A shape on a SceneObject that the physics world knows while the collider is
// enabled and its object active: queries hit it, and as a trigger it reports
// what enters, stays in and leaves it. Disabling or deactivating it takes it
// out of the world, which ends its contacts with exits.
//
// A collider is static unless a Rigidbody sits on its object or a parent, or
// its object is moved at run time without being marked static; statics cost
// nothing a step. The shape follows the transform, its lossy scale included.
// The object's layer is read as the collider enters the world: after changing
// it or a shape field at run time, call Refresh. Solid colliders are what
// navigation meshes are baked from; triggers are not.
#include <glm/vec3.hpp>

#include <vector>

#include "engine/navigation/NavGeometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace clackrun {

class ITriggerListener;
class PhysicsSystem;
class Rigidbody;

class Collider : public Component, public NavGeometrySource {
public:
    static void Describe(Type<Collider>& type);

    void CollectNavGeometry(NavGeometry& out) const override;

    void OnEnable() override;
    void OnDisable() override;

    // World axis-aligned box around the shape, in or out of the world.
    Bounds GetBounds() const;
    // The point of the collider nearest to point; point itself when inside.
    glm::vec3 ClosestPoint(glm::vec3 point) const;
    Rigidbody* AttachedRigidbody() const;
    // Puts the shape fields in force.
    void Refresh();
    // Its body while in the world, else none.
    BodyId Body() const { return body_; }
    bool InWorld() const { return system_ != nullptr; }

    glm::vec3 center{0};  // in the object's space, metres
    bool isTrigger = false;

protected:
    friend class PhysicsSystem;

    // The shape at the given world scale, centred on its own origin.
    virtual ShapeDesc MakeShape(glm::vec3 scale) const = 0;
    // The shape's turn inside the object (a capsule lying along X or Z).
    virtual glm::quat ShapeTurn() const { return {1, 0, 0, 0}; }
    // The shape as triangles for a navigation bake.
    virtual void AddNavShape(NavGeometry& out) const = 0;
    virtual void EnterWorld(PhysicsSystem& system);
    virtual void LeaveWorld(std::vector<TriggerContact>& ended);
    // The transform moved: follow it.
    virtual void FollowTransform();

    glm::vec3 WorldCenter() const;
    bool Moving() const;

    // What a contact of this collider tells: the trigger listeners on its own
    // object and, when its rigidbody sits on another object, on that one.
    // Found once and kept until the scene's structure changes.
    struct Listeners {
        uint64_t version = 0;
        Rigidbody* body = nullptr;
        std::vector<ITriggerListener*> own;
        std::vector<ITriggerListener*> onBody;
    };
    const Listeners& ContactListeners() const;

    PhysicsSystem* system_ = nullptr;
    BodyId body_;
    glm::vec3 builtScale_{1};
    uint64_t poseVersion_ = 0;       // the transform's version the body was last placed at
    bool movedByTransform_ = false;  // a "static" collider that moved: kept awake from then on
    bool watched_ = false;           // its transform is watched for moves
    mutable Listeners listeners_;
};

// A box of `size` metres at `center`.
class BoxCollider final : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);
    glm::vec3 size{1};

protected:
    ShapeDesc MakeShape(glm::vec3 scale) const override;
    void AddNavShape(NavGeometry& out) const override;
};

class SphereCollider final : public Collider {
public:
    static void Describe(Type<SphereCollider>& type);
    float radius = 0.5f;  // metres, scaled by the largest axis

protected:
    ShapeDesc MakeShape(glm::vec3 scale) const override;
    void AddNavShape(NavGeometry& out) const override;
};

class CapsuleCollider final : public Collider {
public:
    static void Describe(Type<CapsuleCollider>& type);
    float radius = 0.5f;    // metres
    float height = 2.0f;    // caps included, metres
    int32_t direction = 1;  // the axis it lies along: 0 X, 1 Y, 2 Z

protected:
    ShapeDesc MakeShape(glm::vec3 scale) const override;
    void AddNavShape(NavGeometry& out) const override;
    glm::quat ShapeTurn() const override;
};

// Triangles in the object's space (three indices each), or their convex hull.
class MeshCollider final : public Collider {
public:
    static void Describe(Type<MeshCollider>& type);
    // Fills vertices and triangles with a box of that size about the origin.
    void SetBox(glm::vec3 size);
    // With a flat plane of that size (x by z) facing up.
    void SetPlane(glm::vec2 size);

    std::vector<glm::vec3> vertices;
    std::vector<int32_t> triangles;
    bool convex = false;

protected:
    ShapeDesc MakeShape(glm::vec3 scale) const override;
    void AddNavShape(NavGeometry& out) const override;
};

}  // namespace clackrun
