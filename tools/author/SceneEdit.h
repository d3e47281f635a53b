#pragma once
// Runs a designer's named action on a scene, template or asset file and writes
// back only what it changed. The file is loaded into a runtime of its own with
// physics and navigation (so rays and bakes see its colliders) but no frame is
// run; every object and component is matched to the place in the text that made
// it, the action runs, and each changed field, position, rotation or scale is
// patched into the text where it was written, or added to the object's own
// entry or to its template instance's override. An action that throws or logs
// an error or a warning, or that leaves new validation errors, fails and the
// file is left as it was.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Type.h"

namespace clackrun {
class Content;
class Object;
class SceneObject;
}  // namespace clackrun

namespace clackrun::author {

// The content text of a field's value, as content would write it.
std::string ValueText(const ValueType& type, const void* field, const SceneObject* templateRoot = nullptr);

struct ComponentEntry {
    std::string objectPath;
    std::string type;
    std::vector<std::string> actions;
    std::vector<std::pair<std::string, std::string>> readOuts;  // name, value
};

struct EditOutcome {
    bool ok = false;
    std::vector<std::string> log;      // what the action and the checks said, "warning: ..."
    std::vector<std::string> changes;  // "Path (Type).field: old -> new"
    std::vector<std::string> skipped;  // changes that have no place in the file
    std::vector<std::pair<std::string, std::string>> readOuts;
    std::string error;  // why it failed
    bool written = false;
};

class SceneEdit {
public:
    // file: a path inside the content folder (scenes/world_01.json, Data/SpeedConfig.json).
    SceneEdit(Content& content, std::filesystem::path file);
    ~SceneEdit();

    // Loads the file; false with the reason.
    bool Load(std::string& error);
    // Every component or asset with its actions and read-outs.
    std::vector<ComponentEntry> List() const;
    // Runs the action of the component of that type on the object at objectPath
    // (for an asset, objectPath is ignored) and, unless dryRun, writes the file.
    EditOutcome Run(const std::string& objectPath, const std::string& typeName, const std::string& action,
                    const ActionArgument& argument, bool dryRun);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace clackrun::author
