/*
 * Keeps a scene's root trees in order: AddRoot and InsertRoot take ownership of a tree and set its
 * root's scene_, while DetachRoot clears it and hands the tree back.
 */
#include "Scene.h"

#include <algorithm>

namespace clackrun {

Scene::~Scene() = default;

size_t Scene::ObjectCount() const {
    size_t count = 0;
    auto add = [&](auto& self, const SceneObject& o) -> void {
        ++count;
        for (auto& c : o.Children()) self(self, *c);
    };
    for (auto& root : roots_) add(add, *root);
    return count;
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> root) {
    SceneObject& ref = *root;
    InsertRoot(std::move(root), roots_.size());
    return ref;
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    // Null means the object is not a root here, for example because it has a parent.
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

void Scene::InsertRoot(std::unique_ptr<SceneObject> root, size_t index) {
    // Activation is left to the caller. An index past the end appends.
    root->scene_ = this;
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots_.size())), std::move(root));
}

}  // namespace clackrun
