#pragma once
// An object in a scene: a name, tag, layer, transform, ordered children and
// components, and an own-active flag apart from active-in-hierarchy.
//
// An object belongs to the scene of its current root. Roots are owned by their
// scene, children by their parent's transform, components by their object.
// Destroy waits for the end of the frame; Refs to the object read as none once
// every OnDestroy of that frame's batch has run. A template (a tree owned by a
// template asset) is inert: no hook runs on it and it is never updated.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace clackrun {

class Scene;

class SceneObject final : public Object {
public:
    // A new active object, a root of the active scene unless given a parent.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    // A copy of the tree under parent (or as a root of the active scene).
    // References inside the tree point into the copy; others are kept. The copy
    // is complete before any of its hooks run.
    static SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
    static SceneObject& Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                    Transform* parent = nullptr);
    // Destroys an object with its subtree, or a component, at the end of the
    // frame (or after a delay in game seconds). Asking twice is harmless.
    static void Destroy(Object& target, float delaySeconds = 0);
    // The first active object with that name anywhere in the loaded scenes, or a path "Root/Child".
    static SceneObject* Find(std::string_view nameOrPath);
    // A new object that belongs to no scene: inert until adopted by a parent or
    // added to a scene. Loaders and copies build trees this way.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);
    // A detached copy of the tree, with inner references remapped.
    static std::unique_ptr<SceneObject> Clone(const SceneObject& original);
    static std::vector<SceneObject*> FindWithTag(std::string_view tag);

    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer_ == layer) return;
        layer_ = layer;
        layerChanged.Raise(*this);
    }
    // Raised after any object's layer changes, for systems that cache layers.
    static inline Event<SceneObject&> layerChanged;
    // Authored for things that never move at run time.
    bool IsStatic() const { return static_; }
    void SetStatic(bool isStatic) { static_ = isStatic; }

    Transform& GetTransform() const { return *transform_; }
    SceneObject* Parent() const;
    // Child objects in order.
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return transform_->Children(); }
    // Slash-separated names from the root, "Level/Stage 1/Door".
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs the hooks of what this activates or deactivates inside the call.
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }
    bool IsTemplate() const;
    // Makes this detached root a template: the tree stays inert for good.
    void MarkTemplate();
    Scene* GetScene() const;

    // Adds a component. On an active object its OnCreate and OnEnable run inside the call.
    template <class T>
    requires std::derived_from<T, Component> T& AddComponent() {
        auto component = std::make_unique<T>();
        T& ref = *component;
        Attach(std::move(component), TypeOf<T>(), HookMaskOf<T>());
        return ref;
    }
    // Adds a component of a registered class by its description (content loading).
    Component* AddComponent(const TypeInfo& type);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever any object anywhere gains or loses a component or a
    // parent: what was found by a component search stays right until then.
    static uint64_t StructureVersion() { return structureVersion_; }
    static void StructureChanged() { ++structureVersion_; }

    // By class, base class or interface; the first in component order.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->Parent()) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // This object, then its descendants depth first in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : Children()) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (auto& child : Children()) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // Calls fn on this object and every descendant, in hierarchy order.
    template <class F>
    void ForEachInTree(F&& fn) {
        fn(*this);
        for (size_t i = 0; i < Children().size(); ++i) Children()[i]->ForEachInTree(fn);
    }

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class Component;
    friend class SceneBuilder;

    SceneObject();

    void Attach(std::unique_ptr<Component> component, const TypeInfo* type, uint32_t hooks);
    void UpdateActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool static_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;  // set on roots only
    // Set on template roots: the tree is inert.
    bool template_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    static inline uint64_t structureVersion_ = 1;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace clackrun
