/*
 * Builds, copies, finds and activates trees of scene objects. A new tree starts detached and
 * inert; once it is in a scene or under a parent, UpdateActiveInHierarchy updates the cached
 * active flags and hands the changed objects to the runtime for their hooks. Copies are made in
 * two passes, shapes first and fields second, so that references inside the tree can point into
 * the copy. The runtime also supplies the component sequence numbers and the scenes that searches
 * walk; without one, searches find nothing and Destroy does nothing.
 */
#include "SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ValueCopy.h"

namespace clackrun {
namespace {

// Builds the detached copy's objects and components; fields come after, once
// every counterpart exists.
std::unique_ptr<SceneObject> CopyShape(const SceneObject& src, RefRemap& remap,
                                       std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = SceneObject::CreateDetached(src.Name());
    copy->SetTag(src.Tag());
    copy->SetLayer(src.Layer());
    copy->SetStatic(src.IsStatic());
    // The copy has no scene yet, so this stores the flag without activating anything.
    copy->SetActive(src.ActiveSelf());
    const Transform& from = src.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocal(from.LocalPosition(), from.LocalRotation(), from.LocalScale());
    remap.Add(&src, copy.get());
    remap.Add(&from, &to);
    // Starts at 1 because index 0 is the transform, which CreateDetached has already made and the
    // lines above have filled.
    for (size_t i = 1; i < src.Components().size(); ++i) {
        const Component& c = *src.Components()[i];
        const TypeInfo* type = c.GetType();
        // A skipped component gets no remap entry and no field pass, but the rest of the tree is
        // still copied.
        if (!type || !type->create) {
            Log::Error("[SceneObject] Cannot copy an undescribed component on '{}'", src.Path());
            continue;
        }
        // No hook runs here: the copy is inactive, so Attach does not call the runtime.
        Component* made = copy->AddComponent(*type);
        made->SetEnabled(c.Enabled());
        remap.Add(&c, made);
        pairs.emplace_back(&c, made);
    }
    for (auto& child : src.Children()) {
        copy->GetTransform().Adopt(CopyShape(*child, remap, pairs));
    }
    return copy;
}

}  // namespace

SceneObject::SceneObject() = default;

// Popping from the back removes components in reverse order of adding and leaves index 0, the
// transform, for last, so a component's destructor can still read its own transform.
SceneObject::~SceneObject() {
    // Children first, then components, last the transform that owned the children.
    if (transform_) transform_->children_.clear();
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    std::unique_ptr<SceneObject> object(new SceneObject());
    object->name_ = std::move(name);
    auto transform = std::make_unique<Transform>();
    object->transform_ = transform.get();
    // The transform must be attached first: copying and destruction both rely on it being
    // component 0. transform_ is only a shortcut to it, and components_ owns it.
    object->Attach(std::move(transform), TypeOf<Transform>(), 0);
    return object;
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    auto object = CreateDetached(std::move(name));
    if (parent) return parent->Adopt(std::move(object));
    SceneObject& ref = Runtime::Current().ActiveScene().AddRoot(std::move(object));
    // A root gets its scene only in AddRoot, so activation has to follow it. Adopt does the same
    // step itself for the parented case.
    ref.UpdateActiveInHierarchy();
    return ref;
}

std::unique_ptr<SceneObject> SceneObject::Clone(const SceneObject& original) {
    RefRemap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = CopyShape(original, remap, pairs);
    remap.Seal();
    // Fields wait until the whole tree has been shaped, because references can run both ways: a
    // parent's component may name a child's, and the child's may name the parent's. Both
    // counterparts are in remap by now.
    for (auto& [from, to] : pairs) CopyFields(*from->GetType(), *to, *from, remap);
    // A root that carries the template mark stays inactive even in a scene, so the copy must leave
    // without it.
    copy->template_ = false;
    return copy;
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, Transform* parent) {
    auto copy = Clone(original);
    if (parent) return parent->Adopt(std::move(copy));
    SceneObject& ref = Runtime::Current().ActiveScene().AddRoot(std::move(copy));
    ref.UpdateActiveInHierarchy();
    return ref;
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                      Transform* parent) {
    auto copy = Clone(original);
    if (parent) {
        // The pose is in world space, as a spawner means it.
        SceneObject& ref = *copy;
        // The parent is borrowed just long enough for the setter to turn the world pose into a
        // local one. With an unrotated, unscaled parent at (10, 0, 0), position (12, 0, 0) becomes
        // local (2, 0, 0). The copy is not in the parent's children yet, so the link is cleared
        // again before Adopt makes the real one and runs the hooks, which then see the final pose.
        copy->GetTransform().parent_ = parent;
        copy->GetTransform().SetPositionAndRotation(position, rotation);
        copy->GetTransform().parent_ = nullptr;
        parent->Adopt(std::move(copy));
        return ref;
    }
    // With no parent the local and world poses are the same. It is set before the root is
    // activated, so the first hooks already see it.
    copy->GetTransform().SetPositionAndRotation(position, rotation);
    SceneObject& ref = Runtime::Current().ActiveScene().AddRoot(std::move(copy));
    ref.UpdateActiveInHierarchy();
    return ref;
}

void SceneObject::Destroy(Object& target, float delaySeconds) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->RequestDestroy(target, delaySeconds);
}

// A slash or a closing bracket selects the path form, which starts at a scene's roots and also
// returns inactive objects. A plain name is matched at any depth, among active objects only.
// Loaded scenes are tried in order and the kept scene last.
SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return nullptr;
    auto search = [&](const Scene& scene) -> SceneObject* {
        if (nameOrPath.find('/') != std::string_view::npos || nameOrPath.ends_with(']')) {
            size_t slash = nameOrPath.find('/');
            SceneObject* root = Transform::FindNamed(scene.Roots(), nameOrPath.substr(0, slash));
            if (!root || slash == std::string_view::npos) return root;
            Transform* t = root->GetTransform().Find(nameOrPath.substr(slash + 1));
            return t ? &t->Owner() : nullptr;
        }
        SceneObject* found = nullptr;
        for (auto& root : scene.Roots()) {
            root->ForEachInTree([&](SceneObject& o) {
                // ForEachInTree cannot stop early, so the check on found keeps the first match in
                // hierarchy order.
                if (!found && o.activeInHierarchy_ && o.name_ == nameOrPath) found = &o;
            });
            if (found) break;
        }
        return found;
    };
    for (auto& scene : rt->Scenes()) {
        if (SceneObject* o = search(*scene)) return o;
    }
    return search(rt->KeptScene());
}

std::vector<SceneObject*> SceneObject::FindWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return found;
    auto collect = [&](const Scene& scene) {
        for (auto& root : scene.Roots()) {
            root->ForEachInTree([&](SceneObject& o) {
                if (o.activeInHierarchy_ && o.tag_ == tag) found.push_back(&o);
            });
        }
    };
    for (auto& scene : rt->Scenes()) collect(*scene);
    collect(rt->KeptScene());
    return found;
}

SceneObject* SceneObject::Parent() const {
    Transform* p = transform_->Parent();
    return p ? &p->Owner() : nullptr;
}

// Climbs to the root, putting each segment in front. With children Key, Door, Key the last one
// counts two of its name and has index 1, giving "Key[1]", while Door stays bare. Find reads the
// same form back. A detached root has no siblings to count and gives its plain name.
std::string SceneObject::Path() const {
    std::string path;
    for (const SceneObject* o = this; o; o = o->Parent()) {
        std::string segment = o->name_;
        // Siblings that share a name are told apart by their order: "Key[0]", "Key[1]".
        const std::vector<std::unique_ptr<SceneObject>>* siblings = nullptr;
        if (SceneObject* p = o->Parent()) {
            siblings = &p->Children();
        } else if (o->scene_) {
            siblings = &o->scene_->Roots();
        }
        if (siblings) {
            size_t same = 0, index = 0;
            for (auto& s : *siblings) {
                if (s->name_ != o->name_) continue;
                if (s.get() == o) index = same;
                ++same;
            }
            if (same > 1) segment += fmt::format("[{}]", index);
        }
        path = path.empty() ? segment : segment + "/" + path;
    }
    return path;
}

// The mark sits on the root alone, so a child has to climb to learn of it.
bool SceneObject::IsTemplate() const {
    const SceneObject* root = this;
    while (root->Parent()) root = root->Parent();
    return root->template_;
}

// Null for a detached tree, since only a root that is in a scene has scene_ set.
Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->Parent()) root = root->Parent();
    return root->scene_;
}

void SceneObject::MarkTemplate() {
    template_ = true;
}

// Under an inactive parent only the own flag changes; the hierarchy flag, and so the hooks, wait
// until the parent becomes active.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("[SceneObject] '{}' cannot be made", type.name);
        return nullptr;
    }
    Object* made = type.create();
    auto* component = dynamic_cast<Component*>(made);
    if (!component) {
        // Nothing owns the new object yet, so it has to be freed here.
        delete made;
        Log::Error("[SceneObject] '{}' is not a component", type.name);
        return nullptr;
    }
    Attach(std::unique_ptr<Component>(component), &type, type.hooks);
    return component;
}

// Owner, type, hook mask, priority and sequence are all filled in before OnActivated, because
// hooks run inside that call and may use them. The reference c outlives the move: the component
// itself stays where it is on the heap.
void SceneObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type, uint32_t hooks) {
    Component& c = *component;
    c.owner_ = this;
    c.type_ = type;
    c.hooks_ = hooks;
    c.priority_ = type ? type->priority : 0;
    components_.push_back(std::move(component));
    StructureChanged();
    Runtime* rt = Runtime::TryCurrent();
    c.sequence_ = rt ? ++rt->componentSequence_ : 0;
    if (activeInHierarchy_ && rt) {
        std::vector<SceneObject*> self{this};
        rt->OnActivated(self);
    }
}

// Recomputes the cached flags downwards from this object. An object is active when its own flag is
// set, it is not being destroyed, and its parent is active or, for a root, it is in a scene and
// not a template.
void SceneObject::UpdateActiveInHierarchy() {
    std::vector<SceneObject*> activated;
    std::vector<SceneObject*> deactivated;
    auto walk = [&](auto& self, SceneObject& o) -> void {
        SceneObject* parent = o.Parent();
        bool inWorld = parent ? parent->activeInHierarchy_ : (o.scene_ != nullptr && !o.template_);
        bool now = o.activeSelf_ && inWorld && !o.destroying_;
        if (now == o.activeInHierarchy_) return;  // children follow their parent, so they are unchanged too
        o.activeInHierarchy_ = now;
        (now ? activated : deactivated).push_back(&o);
        for (auto& child : o.Children()) self(self, *child);
    };
    walk(walk, *this);
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return;
    // Hooks run only after the walk, so they see settled flags across the subtree and may change
    // the tree without disturbing the recursion.
    if (!deactivated.empty()) rt->OnDeactivated(deactivated);
    if (!activated.empty()) rt->OnActivated(activated);
}

}  // namespace clackrun
