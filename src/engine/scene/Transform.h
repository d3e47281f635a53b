#pragma once
// Position, rotation and scale of a SceneObject, and its place in the hierarchy.
// Every SceneObject has exactly one, as its first component, made with it and
// destroyed with it. A transform owns its children's objects.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace clackrun {

class Transform final : public Component {
public:
    static void Describe(Type<Transform>& type);
    ~Transform() override;

    glm::vec3 LocalPosition() const { return localPosition_; }
    glm::quat LocalRotation() const { return localRotation_; }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(glm::vec3 position);
    void SetLocalRotation(glm::quat rotation);
    void SetLocalScale(glm::vec3 scale);
    // Euler degrees, applied Z, X, then Y; read back in 0..360.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    void SetLocal(glm::vec3 position, glm::quat rotation, glm::vec3 scale);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    // The world scale, ignoring any shear from rotated non-uniform parents.
    glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 Forward() const;  // +Z
    glm::vec3 Right() const;    // +X
    glm::vec3 Up() const;       // +Y
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;
    void Translate(glm::vec3 delta, bool worldSpace = false);
    void Rotate(glm::vec3 eulerDegrees, bool worldSpace = false);
    void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});

    Transform* Parent() const { return parent_; }
    Transform& Root();
    // Keeps the world pose unless told otherwise. A null parent makes it a root
    // of its current scene.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    // Takes a detached tree (a loader's or a copy's) as the last child; its hooks
    // run inside the call if this transform is active in the world.
    SceneObject& Adopt(std::unique_ptr<SceneObject> child);
    size_t ChildCount() const { return children_.size(); }
    Transform& GetChild(size_t index) const;
    // The child objects in order.
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by a path of names, "Body/Head"; "Key[3]" is the fourth child
    // called "Key". Null if there is none.
    Transform* Find(std::string_view path) const;
    // One path segment among a list of siblings.
    static SceneObject* FindNamed(const std::vector<std::unique_ptr<SceneObject>>& objects, std::string_view segment);

    // Changes whenever the world matrix may have changed; caches compare it.
    uint64_t Version() const { return version_; }

    // Change watching, see TransformChanges.
    void Watch(int channel);
    void Unwatch(int channel);

private:
    friend class SceneObject;
    friend class TransformChanges;
    friend class Runtime;

    void Changed();
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);
    void AttachChild(std::unique_ptr<SceneObject> child, size_t index);

    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 world_{1};
    mutable bool worldDirty_ = true;
    uint64_t version_ = 0;
    uint16_t watched_ = 0;  // channels watching this transform
    uint16_t queued_ = 0;   // channels it is queued on
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

// Queues of transforms that moved, one per channel, so a system that caches
// world poses touches only what changed. A transform moves when it or any
// ancestor changes. A destroyed transform leaves every queue.
class TransformChanges {
public:
    static constexpr int kMaxChannels = 16;
    // The channel of that name, made on first use.
    static int Register(std::string_view name);
    // Calls fn for each transform queued on the channel since the last drain.
    template <class F>
    static void Drain(int channel, F&& fn) {
        auto& queue = Queue(channel);
        // fn may move transforms again: they queue for the next drain.
        std::vector<Transform*> moved;
        moved.swap(queue);
        for (Transform* t : moved) {
            if (t) t->queued_ &= static_cast<uint16_t>(~(1u << channel));
        }
        Draining(channel) = &moved;
        for (Transform*& t : moved) {
            if (t) fn(*t);
        }
        Draining(channel) = nullptr;
    }
    static size_t Pending(int channel) { return Queue(channel).size(); }

private:
    friend class Transform;
    static std::vector<Transform*>& Queue(int channel);
    static std::vector<Transform*>*& Draining(int channel);
    static void Forget(Transform& transform);
};

}  // namespace clackrun
