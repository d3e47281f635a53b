#pragma once
// A loaded scene: the roots of its object trees, in order. Scenes are made by
// the runtime (loading one from content, or empty); the roots that should
// survive loads are moved into the runtime's kept scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace clackrun {

class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    // Position in the build's scene list, or -1.
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    size_t ObjectCount() const;

    // Takes a detached tree as the last root; no hook runs (the runtime activates scenes).
    SceneObject& AddRoot(std::unique_ptr<SceneObject> root);

private:
    friend class Runtime;
    friend class Transform;
    friend class SceneObject;

    std::unique_ptr<SceneObject> DetachRoot(SceneObject& root);
    void InsertRoot(std::unique_ptr<SceneObject> root, size_t index);

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace clackrun
