#pragma once
// The content library: JSON files under one folder, loaded by resource path
// (content-relative, no extension: "GUI/TeleportGUI", "Data/SpeedConfig").
//
//   asset     {"type": "SpeedConfig", "inherit": "BaseSpeed", ...fields}
//   template  an object tree: {"name", "components": [...], "children": [...]}
//   scene     scenes/<Name>.json: {"roots": [objects]}; the build's list is scenes/build.json
//
// An object is {"name", "tag", "layer", "active", "static", "position", "rotation"
// (Euler degrees, or a quaternion [x, y, z, w]), "scale", "components":
// [{"type", ...fields}], "children": [...]}, or an instance of a template:
// {"template": "templates/Keycap", "name", "position", ..., "override":
// {"Child/Path:Type": {fields}, "Child/Path": {"active": false}}}.
//
// References: to an object or component by path from the scene's roots (in a
// template, from its root; "." is the root; "Path:Type" picks a component), to
// an asset by its name, to a template as {"template": "path"}. A designer's
// event is a list of {"target": path, "action": name, "argument": value}.
//
// Every problem names the file and the place, and fails the load; nothing
// crashes on bad content. Assets and templates are loaded once and owned here.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Scene.h"

namespace clackrun {

class Content {
public:
    explicit Content(std::filesystem::path root);
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // The library the game loads from; set by whoever made it.
    static Content& Current();
    static Content* TryCurrent() { return current_; }
    static void SetCurrent(Content* content) { current_ = content; }

    const std::filesystem::path& Root() const { return root_; }

    // An asset or template by resource path, loaded on first use. Null, with the
    // problem logged, when it is missing, malformed or of another class.
    template <class T>
    T* Load(std::string_view path) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            Template* t = LoadTemplate(path);
            return t ? &t->Root() : nullptr;
        } else {
            return dynamic_cast<T*>(LoadAsset(path));
        }
    }
    Asset* LoadAsset(std::string_view path);
    Template* LoadTemplate(std::string_view path);
    // By name (a file's stem), wherever it lies.
    Asset* FindAsset(std::string_view name);
    std::vector<std::string> AssetPaths() const;

    // A scene's detached trees, complete and inert; the runtime activates them.
    std::unique_ptr<Scene> LoadScene(std::string_view name, std::string& error);
    // scenes/build.json; empty if there is none.
    std::vector<std::string> BuildScenes();
    // A SceneSource for the runtime.
    std::function<std::unique_ptr<Scene>(std::string_view, std::string&)> SceneSource();

    // Objects made in code that content names like assets (the UI's built-in
    // sprites and fonts). A lookup returns null for names it does not know.
    using NamedObjectLookup = std::function<Object*(std::string_view name)>;
    static void AddNamedObjects(NamedObjectLookup lookup);
    static Object* FindNamedObject(std::string_view name);

    // Loads every scene, template and asset and runs the validation hooks.
    // Returns one line per problem; empty when all is well.
    std::vector<std::string> CheckAll();

    // The errors of the last load call, in order.
    const std::vector<std::string>& Errors() const { return errors_; }

    // The fields of an object or record as JSON, for dumps and write-back.
    // References print as the object's path, the asset's name, or null.
    static void WriteFields(const TypeInfo& type, const void* self, nlohmann::json& out);
    static void WriteObjectFields(const Object& object, nlohmann::json& out);
    // Writes an asset back to its file, keeping the order of the fields.
    bool SaveAsset(const Asset& asset, std::string& error);

private:
    class Loader;
    friend class Loader;

    struct Entry {
        std::unique_ptr<Asset> asset;
        bool loading = false;
        bool failed = false;
    };

    Asset* Load(std::string_view path, bool wantTemplate);
    void IndexFiles();

    static inline Content* current_ = nullptr;
    static inline std::vector<NamedObjectLookup> namedObjects_;

    std::filesystem::path root_;
    std::unordered_map<std::string, Entry> entries_;           // by resource path
    std::unordered_map<std::string, std::string> nameToPath_;  // asset name -> resource path
    std::vector<std::string> errors_;
    std::vector<std::string> loadStack_;  // resource paths being loaded, for cycles
    bool indexed_ = false;
};

}  // namespace clackrun
