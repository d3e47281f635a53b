/*
 * Keeps a collider's body in the physics world in step with its component and transform. Enabling
 * attaches it to the current physics system, EnterWorld builds the body, FollowTransform passes on
 * later transform changes and LeaveWorld removes it. The box, sphere, capsule and mesh kinds
 * supply the scaled shape and the navigation geometry, while pose and bookkeeping stay in the
 * base. Scale is baked into the shape and the centre into the pose, so the two must be built to
 * match.
 */
#include "engine/physics/Collider.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

namespace {

float MaxAbs(glm::vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

}  // namespace

void Collider::Describe(Type<Collider>& type) {
    type.Base<Component>().Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
}

void Collider::OnEnable() {
    PhysicsSystem::Current().Attach(*this);
}

void Collider::OnDisable() {
    if (system_) system_->Detach(*this);
}

void Collider::CollectNavGeometry(NavGeometry& out) const {
    // Triggers add nothing to the navigation geometry, whatever their shape.
    if (!isTrigger) AddNavShape(out);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return ContactListeners().body;
}

// The rigidbody and the listener lists are cached against the scene's structure version, so the
// hierarchy is searched again only after that number changes. The returned reference is to the
// cache itself, and a later call may refill it.
const Collider::Listeners& Collider::ContactListeners() const {
    uint64_t version = SceneObject::StructureVersion();
    if (listeners_.version == version) return listeners_;
    listeners_.version = version;
    listeners_.body = Owner().GetComponentInParent<Rigidbody>(true);
    listeners_.own.clear();
    listeners_.onBody.clear();
    Owner().GetComponents(listeners_.own);
    // When the rigidbody sits on this same object its components are already in own; gathering
    // them again would list each twice.
    if (listeners_.body && &listeners_.body->Owner() != &Owner())
        listeners_.body->Owner().GetComponents(listeners_.onBody);
    return listeners_;
}

// A collider with a rigidbody counts as moving from the start, one without only once
// FollowTransform has seen it move.
bool Collider::Moving() const {
    return movedByTransform_ || AttachedRigidbody() != nullptr;
}

glm::vec3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}

void Collider::EnterWorld(PhysicsSystem& system) {
    system_ = &system;
    // Scale and version are recorded as built, so FollowTransform can tell whether anything has
    // changed since.
    builtScale_ = GetTransform().LossyScale();
    poseVersion_ = GetTransform().Version();
    BodyDesc desc;
    desc.shape = MakeShape(builtScale_);
    desc.position = WorldCenter();
    // The right-hand factor applies first: the shape is turned onto its own axis, then rotated
    // with the object.
    desc.rotation = GetTransform().Rotation() * ShapeTurn();
    desc.layer = Owner().Layer();
    desc.trigger = isTrigger;
    desc.moving = Moving();
    desc.user = this;
    body_ = system.World().AddBody(desc);
}

void Collider::LeaveWorld(std::vector<TriggerContact>& ended) {
    system_->World().RemoveBody(body_, &ended);
}

void Collider::FollowTransform() {
    // Watching queues the transform once at the start: that is no move.
    if (GetTransform().Version() == poseVersion_) return;
    poseVersion_ = GetTransform().Version();
    PhysicsWorld& world = system_->World();
    if (!movedByTransform_ && !world.IsMoving(body_)) {
        // Authored as resting but moved after all: from now on it is a moving body.
        movedByTransform_ = true;
        world.SetMoving(body_, true);
    }
    glm::vec3 scale = GetTransform().LossyScale();
    // A plain move skips the reshape and only sends a pose; a new scale needs a new shape because
    // the body knows nothing of scale.
    if (scale != builtScale_) {
        builtScale_ = scale;
        world.SetShape(body_, MakeShape(scale));
    }
    // Sent after a pure scale change too, since scale also shifts a centre that is off the origin.
    world.SetPose(body_, WorldCenter(), GetTransform().Rotation() * ShapeTurn());
}

void Collider::Refresh() {
    if (!system_) return;
    // Held in a local so that Attach does not depend on system_ surviving Detach.
    PhysicsSystem& system = *system_;
    system.Detach(*this);
    system.Attach(*this);
}

Bounds Collider::GetBounds() const {
    if (system_) return system_->World().GetBounds(body_);
    // Out of the world: measure the shape in a scratch world.
    PhysicsWorld scratch;
    BodyDesc desc;
    desc.shape = MakeShape(GetTransform().LossyScale());
    desc.position = WorldCenter();
    desc.rotation = GetTransform().Rotation() * ShapeTurn();
    return scratch.GetBounds(scratch.AddBody(desc));
}

glm::vec3 Collider::ClosestPoint(glm::vec3 point) const {
    // Out of the world there is no body to ask, so the point comes back unchanged.
    if (!system_) return point;
    return system_->World().ClosestPoint(body_, point);
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Base<Collider>().Field("size", &BoxCollider::size);
}

void BoxCollider::AddNavShape(NavGeometry& out) const {
    out.AddBox(GetTransform().LocalToWorld(), center, size);
}

ShapeDesc BoxCollider::MakeShape(glm::vec3 scale) const {
    // Half extents, made positive for mirrored objects: size (2, 1, 1) at scale (-1, 4, 1) gives
    // (1, 2, 0.5).
    return ShapeDesc::Box(glm::abs(size * scale) * 0.5f);
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::radius);
}

void SphereCollider::AddNavShape(NavGeometry& out) const {
    out.AddSphere(GetTransform().LocalToWorld(), center, radius);
}

ShapeDesc SphereCollider::MakeShape(glm::vec3 scale) const {
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    return ShapeDesc::Sphere(std::abs(radius) * MaxAbs(scale));
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::AddNavShape(NavGeometry& out) const {
    out.AddCapsule(GetTransform().LocalToWorld(), center, radius, height, std::clamp(direction, 0, 2));
}

ShapeDesc CapsuleCollider::MakeShape(glm::vec3 scale) const {
    glm::vec3 s = glm::abs(scale);
    int axis = std::clamp(direction, 0, 2);
    float along = s[axis];
    // The two axes other than the capsule's own, wrapping past Z. With direction 0, radius 0.5,
    // height 2 and scale (2, 1, 3), along is 2 and across is 3, so the radius is 1.5 and the
    // height 4.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::abs(radius) * across;
    return ShapeDesc::Capsule(r, std::max(std::abs(height) * along, 2 * r));
}

// Turns +Y onto +X for direction 0 and onto +Z for direction 2.
glm::quat CapsuleCollider::ShapeTurn() const {
    // The body's capsule runs along Y.
    if (direction == 0) return glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
    if (direction == 2) return glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    return {1, 0, 0, 0};
}

void MeshCollider::Describe(Type<MeshCollider>& type) {
    type.Base<Collider>()
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles)
        .Field("convex", &MeshCollider::convex);
}

void MeshCollider::SetBox(glm::vec3 size) {
    glm::vec3 h = size * 0.5f;
    vertices.clear();
    // Bits 0, 1 and 2 of the index pick the sign of x, y and z: corner 5 is (+x, -y, +z). The
    // triangle list below relies on this numbering.
    for (int i = 0; i < 8; ++i) vertices.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    // Two triangles a face, clockwise seen from outside.
    triangles = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                 2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
}

void MeshCollider::SetPlane(glm::vec2 size) {
    glm::vec2 h = size * 0.5f;
    vertices = {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}};
    // Wound like the box's faces, so the plane's front is towards +Y.
    triangles = {0, 3, 2, 0, 2, 1};
}

void MeshCollider::AddNavShape(NavGeometry& out) const {
    std::vector<uint32_t> indices;
    for (int32_t i : triangles) {
        // One index out of range drops the whole mesh from the navigation geometry, not just its
        // triangle.
        if (i < 0 || size_t(i) >= vertices.size()) return;
        indices.push_back(uint32_t(i));
    }
    out.AddMesh(GetTransform().LocalToWorld(), vertices, indices);
}

// With centre x 1, vertex x 3 and scale 2, the point is 4 and the pose adds 2, giving 6, which is
// the vertex scaled directly.
ShapeDesc MeshCollider::MakeShape(glm::vec3 scale) const {
    std::vector<glm::vec3> points;
    points.reserve(vertices.size());
    // Centre is applied by the pose, so the points are relative to it.
    for (glm::vec3 v : vertices) points.push_back((v - center) * scale);
    // A hull is made from the points alone; the triangles are ignored.
    if (convex) return ShapeDesc::ConvexHull(std::move(points));
    std::vector<uint32_t> indices;
    indices.reserve(triangles.size());
    // A negative index becomes the largest unsigned value, so it stays out of range instead of
    // naming a real vertex.
    for (int32_t i : triangles) indices.push_back(i < 0 ? 0xffffffffu : uint32_t(i));
    return ShapeDesc::Mesh(std::move(points), std::move(indices));
}

}  // namespace clackrun
