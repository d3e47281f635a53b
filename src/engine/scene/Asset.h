#pragma once
// A data asset: designer data with identity, loaded once by resource path and
// shared by everything that refers to it. Assets are owned by the content
// library and live until it goes (for the game, the process).
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Type.h"

namespace clackrun {

class SceneObject;

class Asset : public Object {
public:
    static void Describe(Type<Asset>& type);

    // The file's stem; unique across content, and what references name.
    const std::string& Name() const { return name_; }
    // For assets made in code; content sets the name from the file.
    void SetName(std::string name) { name_ = std::move(name); }
    // Content-relative path without the extension, "Data/Sounds/ShopSoundDatabaseQZL".
    const std::string& ResourcePath() const { return path_; }
    const TypeInfo* DescribedType() const override { return type_; }

private:
    friend class Content;
    std::string name_;
    std::string path_;
    const TypeInfo* type_ = nullptr;
};

// An inert object tree that is copied into scenes: a prefab, a screen.
class Template final : public Asset {
public:
    static void Describe(Type<Template>& type);
    ~Template() override;

    // The inert root. Copy it with SceneObject::Instantiate.
    const SceneObject& Root() const { return *root_; }
    SceneObject& Root() { return *root_; }

private:
    friend class Content;
    std::unique_ptr<SceneObject> root_;
};

}  // namespace clackrun
