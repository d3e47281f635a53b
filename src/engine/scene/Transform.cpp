/*
 * Keeps each transform's local pose, derives the world pose on demand and reports changes to
 * watchers. Pose setters write the local fields and call Changed, which marks the whole subtree
 * dirty and queues watched transforms by channel; LocalToWorld later rebuilds a dirty matrix from
 * the parent chain. Reparenting moves an object's ownership between children_ lists and scene
 * roots, then refreshes pose first and active state second. The version counter and the channel
 * table are shared by all transforms.
 */
#include "Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {
namespace {

// Changed takes one number per call and stamps it on the whole subtree, so a stamp that differs
// from a remembered one means the pose may have moved since.
uint64_t g_version = 1;

// Indexed by channel number, with the first count slots in use. Queues may hold nulls where a
// transform was removed, so whoever walks one must skip them.
struct ChannelTable {
    std::array<std::string, TransformChanges::kMaxChannels> names;
    std::array<std::vector<Transform*>, TransformChanges::kMaxChannels> queues;
    std::array<std::vector<Transform*>*, TransformChanges::kMaxChannels> draining{};
    int count = 0;
};

// Built on first use, so a channel can be registered even while other files' statics are being
// initialised.
ChannelTable& Channels() {
    static ChannelTable table;
    return table;
}

}  // namespace

void Transform::Describe(Type<Transform>& type) {
    type.Base<Component>();
}

// Queues hold plain pointers, which would dangle if the transform did not take itself out.
Transform::~Transform() {
    TransformChanges::Forget(*this);
}

SceneObject& Transform::Adopt(std::unique_ptr<SceneObject> child) {
    SceneObject& ref = *child;
    AttachChild(std::move(child), children_.size());
    // The pose is marked stale before activation, so hooks that run in the next call read a world
    // pose under the new parent.
    ref.GetTransform().Changed();
    ref.UpdateActiveInHierarchy();
    return ref;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    Changed();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    // Kept at unit length because the matrix conversion in LocalToWorld assumes it.
    localRotation_ = glm::normalize(rotation);
    Changed();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    Changed();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return Math::EulerAngles(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(Math::Euler(degrees));
}

void Transform::SetLocal(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    localScale_ = scale;
    Changed();
}

// Rebuilds only when dirty, cleaning the ancestors on the way up. A clean transform therefore has
// clean ancestors, which holds only as long as each change marks the whole subtree.
const glm::mat4& Transform::LocalToWorld() const {
    if (worldDirty_) {
        // Rotation columns times scale, then the position: the affine product written out.
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0), glm::vec4(r[1] * localScale_.y, 0),
                              glm::vec4(r[2] * localScale_.z, 0), glm::vec4(localPosition_, 1));
        if (parent_) {
            const glm::mat4& p = parent_->LocalToWorld();
            // Matrices are stored by column, so p[c][3] walks the bottom row.
            if (p[0][3] == 0 && p[1][3] == 0 && p[2][3] == 0 && p[3][3] == 1) {
                // Both affine: the bottom row stays (0, 0, 0, 1).
                const glm::mat3 pr(p);
                // Only the position column picks up the parent's translation. With an unrotated
                // parent at x = 10 and scale 2, a child at local x = 1 lands at 2 * 1 + 10 = 12.
                world_ = glm::mat4(glm::vec4(pr * glm::vec3(local[0]), 0), glm::vec4(pr * glm::vec3(local[1]), 0),
                                   glm::vec4(pr * glm::vec3(local[2]), 0),
                                   glm::vec4(pr * localPosition_ + glm::vec3(p[3]), 1));
            } else {
                world_ = p * local;
            }
        } else {
            world_ = local;
        }
        worldDirty_ = false;
    }
    return world_;
}

// Not cached: each call pays for a full inverse. It needs a non-zero scale on every axis up the
// chain.
glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

// Multiplies quaternions up the chain instead of reading the matrix, whose columns also carry
// scale. The result is not cached, so the cost grows with depth.
glm::quat Transform::Rotation() const {
    return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::EulerAngles() const {
    return Math::EulerAngles(Rotation());
}

// Multiplies scales axis by axis and ignores rotation, so it is approximate below a rotated child.
// With a parent scale of (2, 1, 1) and a child turned 90 degrees about z, it reports the stretch
// on x although the child's y axis is the one stretched.
glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(glm::vec3 position) {
    // The parent's scale counts too: under an unrotated parent at x = 10 with scale 2, world x =
    // 14 is stored as local 2.
    localPosition_ = parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(position, 1)) : position;
    Changed();
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
    Changed();
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Math::Euler(degrees));
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    localPosition_ = parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(position, 1)) : position;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
    // One call covers both fields, so the subtree is walked once and gets one version.
    Changed();
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}

// Applies rotation only: unlike TransformPoint it ignores position and scale, so the vector keeps
// its length.
glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::Translate(glm::vec3 delta, bool worldSpace) {
    if (worldSpace) {
        SetPosition(Position() + delta);
    } else {
        // The delta is in the transform's own axes but in world units, as no scale is applied.
        SetPosition(Position() + TransformDirection(delta));
    }
}

void Transform::Rotate(glm::vec3 eulerDegrees, bool worldSpace) {
    glm::quat r = Math::Euler(eulerDegrees);
    if (worldSpace) {
        // A turn multiplied on the left is about the world axes; on the right, as below, it is
        // about the transform's own axes.
        SetRotation(r * Rotation());
    } else {
        SetLocalRotation(localRotation_ * r);
    }
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    glm::vec3 dir = target - Position();
    // The squared distance is compared, so a target within about 1e-6 units leaves the rotation
    // alone; normalising a zero vector would give NaNs.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // The left-handed variant points +Z at the target, which matches Forward.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform& Transform::GetChild(size_t index) const {
    return children_.at(index)->GetTransform();
}

size_t Transform::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : Owner().GetScene() ? Owner().GetScene()->Roots() : children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &Owner()) return i;
    }
    return 0;
}

// The index counts the siblings without this object, since it is taken out first. In A, B, C,
// moving A to 1 leaves B, C and then gives B, A, C. Larger values are clamped to the end, which
// SetAsLastSibling uses. Parent and pose stay the same, so neither Changed nor any hook runs.
void Transform::SetSiblingIndex(size_t index) {
    if (Transform* parent = parent_) {
        auto self = parent->DetachChild(Owner());  // clears parent_
        parent->AttachChild(std::move(self), std::min(index, parent->children_.size()));
    } else if (Scene* scene = Owner().GetScene()) {
        auto self = scene->DetachRoot(Owner());
        scene->InsertRoot(std::move(self), std::min(index, scene->roots_.size()));
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(SIZE_MAX);
}

// A transform counts as its own child here, which lets SetParent refuse self-parenting with the
// same test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Takes one segment per turn: "A/B" looks up A among the children, then B among A's. A missing
// segment ends the search with null, and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        SceneObject* next = FindNamed(at->children_, path.substr(0, slash));
        at = next ? &next->GetTransform() : nullptr;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

SceneObject* Transform::FindNamed(const std::vector<std::unique_ptr<SceneObject>>& objects, std::string_view segment) {
    // "Name[2]" is the third of the objects called "Name".
    size_t wanted = 0;
    std::string_view name = segment;
    if (segment.size() > 2 && segment.back() == ']') {
        size_t open = segment.rfind('[');
        // At least one character must stand between the brackets, so "Key[]" is treated as a plain
        // name.
        if (open != std::string_view::npos && open + 2 <= segment.size() - 1) {
            size_t index = 0;
            bool digits = true;
            for (char ch : segment.substr(open + 1, segment.size() - open - 2)) {
                if (ch < '0' || ch > '9') digits = false;
                index = index * 10 + static_cast<size_t>(ch - '0');
            }
            if (digits) {
                wanted = index;
                name = segment.substr(0, open);
            }
        }
    }
    size_t seen = 0;
    for (auto& o : objects) {
        if (o->Name() != name) continue;
        // For "Key[1]" the first Key compares 0 with 1 and is passed over; the second compares 1
        // with 1 and is returned.
        if (seen++ == wanted) return o.get();
    }
    // A name that itself ends in brackets.
    if (name != segment) {
        for (auto& o : objects) {
            if (o->Name() == segment) return o.get();
        }
    }
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    SceneObject::StructureChanged();
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("[Transform] Cannot parent '{}' under its own descendant", Owner().Name());
        return;
    }
    // World values are read before the move, because they depend on the parent about to be left.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    SceneObject& self = Owner();
    std::unique_ptr<SceneObject> owned;
    // Also read before detaching, while the climb to the root still works. With a null parent the
    // object then becomes a root of the scene it was already in.
    Scene* scene = self.GetScene();
    if (parent_) {
        owned = parent_->DetachChild(self);
    } else if (self.scene_) {
        owned = self.scene_->DetachRoot(self);
    } else {
        // Neither a parent nor a scene owns a detached root, so there is no list to take its
        // ownership from.
        Log::Error("[Transform] '{}' is detached; adopt it instead", self.Name());
        return;
    }
    if (parent) {
        parent->AttachChild(std::move(owned), parent->children_.size());
    } else {
        Scene* target = scene ? scene : &Runtime::Current().ActiveScene();
        target->InsertRoot(std::move(owned), target->roots_.size());
    }
    if (keepWorldPose) {
        glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1);
        localPosition_ = parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(position, 1)) : position;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation) : rotation;
        // The sign is divided out separately so the clamp cannot lose it: world scale 2 under a
        // parent scale of -4 gives 2 / 4 * -1 = -0.5, and -0.5 * -4 is 2 again. A parent axis of
        // zero gives a local scale of zero.
        localScale_ = scale / glm::max(glm::abs(parentScale), glm::vec3(1e-9f)) * glm::sign(parentScale);
    }
    // Needed even when the local pose was kept, since the world pose now comes from another
    // parent.
    Changed();
    self.UpdateActiveInHierarchy();
}

std::unique_ptr<SceneObject> Transform::DetachChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    owned->transform_->parent_ = nullptr;
    return owned;
}

void Transform::AttachChild(std::unique_ptr<SceneObject> child, size_t index) {
    child->transform_->parent_ = this;
    // Only roots name their scene; a child finds it by climbing.
    child->scene_ = nullptr;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                     std::move(child));
}

void Transform::Changed() {
    uint64_t version = g_version++;
    auto mark = [version](auto& self, Transform& t) -> void {
        t.worldDirty_ = true;
        t.version_ = version;
        // Picks the channels that watch this transform but do not have it queued yet. With watched
        // 101 and queued 001 in binary, only 100 is left, so repeated changes add no second entry.
        if (uint16_t pending = t.watched_ & ~t.queued_) {
            auto& table = Channels();
            for (int c = 0; c < table.count; ++c) {
                if (pending & (1u << c)) table.queues[c].push_back(&t);
            }
            t.queued_ |= pending;
        }
        // Descends even into children that are already dirty, since they still need the new
        // version and their own queue entries.
        for (auto& child : t.children_) self(self, *child->transform_);
    };
    mark(mark, *this);
}

void Transform::Watch(int channel) {
    watched_ |= static_cast<uint16_t>(1u << channel);
    // Queue at once, so the watcher sees the first pose through the same path.
    if (!(queued_ & (1u << channel))) {
        Channels().queues[channel].push_back(this);
        queued_ |= static_cast<uint16_t>(1u << channel);
    }
}

void Transform::Unwatch(int channel) {
    watched_ &= static_cast<uint16_t>(~(1u << channel));
    if (queued_ & (1u << channel)) {
        auto& q = Channels().queues[channel];
        // The entry is nulled rather than erased, so the other entries keep their positions.
        std::replace(q.begin(), q.end(), this, static_cast<Transform*>(nullptr));
        queued_ &= static_cast<uint16_t>(~(1u << channel));
    }
}

// Asking again with the same name returns the same channel. The number is also a bit position in
// the uint16_t masks, so kMaxChannels must not exceed 16.
int TransformChanges::Register(std::string_view name) {
    auto& table = Channels();
    for (int c = 0; c < table.count; ++c) {
        if (table.names[c] == name) return c;
    }
    if (table.count == kMaxChannels) throw std::logic_error("too many transform change channels");
    table.names[table.count] = std::string(name);
    return table.count++;
}

std::vector<Transform*>& TransformChanges::Queue(int channel) {
    return Channels().queues.at(channel);
}

// Returns the slot itself so that a consumer can point it at the list it is walking. It must be
// set back to null before that list goes away, or Forget would write into dead memory.
std::vector<Transform*>*& TransformChanges::Draining(int channel) {
    return Channels().draining.at(channel);
}

void TransformChanges::Forget(Transform& transform) {
    if (!transform.watched_ && !transform.queued_) return;
    auto& table = Channels();
    for (int c = 0; c < table.count; ++c) {
        if (transform.queued_ & (1u << c)) {
            std::replace(table.queues[c].begin(), table.queues[c].end(), &transform, static_cast<Transform*>(nullptr));
        }
        // A list being walked is searched whatever the queued bit says, so a transform destroyed
        // midway is nulled before the walk reaches it.
        if (table.draining[c]) {
            std::replace(table.draining[c]->begin(), table.draining[c]->end(), &transform,
                         static_cast<Transform*>(nullptr));
        }
    }
    transform.watched_ = transform.queued_ = 0;
}

}  // namespace clackrun
