// clackrun-keygrid-bake: runs the "Bake KeyCap Grid" action of every keycap
// grid builder in the given templates and writes what the bake stored (the
// cells, and the bodies the renderer draws them with) back into each file,
// leaving the rest of it as it was.
//
//   clackrun-keygrid-bake [--content DIR] templates/keygrid/DeskKeyboard01 ...
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "keycap/grid/KeyCapBuilder.h"
#include "keycap/grid/KeyCapSystem.h"

namespace clackrun {
namespace {

using ordered = nlohmann::ordered_json;

// Short values on one line, longer ones spread out: a cell per line.
void Print(const ordered& j, std::ostringstream& out, int indent) {
    // The one-line form is built first and its length decides the layout. At indent 2 a value of
    // 108 characters still fits within 110, while one of 109 is spread out. A key printed before
    // the value is not counted. Scalars and empty containers stay on one line at any length, since
    // there is nothing to split.
    const std::string inline_ = j.dump();
    if (inline_.size() + static_cast<size_t>(indent) <= 110 || !j.is_structured() || j.empty()) {
        out << inline_;
        return;
    }
    const std::string pad(static_cast<size_t>(indent + 1), ' ');
    out << (j.is_object() ? "{\n" : "[\n");
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out << pad;
        // The key goes through dump as well, so quotes and backslashes in it come out escaped.
        if (j.is_object()) out << ordered(it.key()).dump() << ": ";
        Print(*it, out, indent + 1);
        out << (i + 1 < j.size() ? ",\n" : "\n");
    }
    out << std::string(static_cast<size_t>(indent), ' ') << (j.is_object() ? "}" : "]");
}

// The object at a path of names below the template's root ("" is the root).
ordered* FindObject(ordered& root, const std::string& path) {
    // Walks one level of children per path part, so "Keys/Row1" goes from the root to its child
    // Keys and then to that child's Row1. Empty parts are skipped, and a part without a match
    // gives null. The result points into the document, so writing through it changes what Bake
    // saves.
    ordered* at = &root;
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/')) {
        if (name.empty()) continue;
        ordered* next = nullptr;
        for (ordered& child : (*at)["children"])
            if (child.value("name", "") == name) next = &child;
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

// Copies the named fields of a live component into the first entry of the same type name in the
// object's "components". Keys already there keep their place because the document is ordered, and
// the entry's other fields are not touched.
void Store(ordered& object, const Component& component, std::initializer_list<const char*> fields) {
    const TypeInfo* type = component.GetType();
    for (ordered& c : object["components"]) {
        if (c.value("type", "") != type->name) continue;
        nlohmann::json written;
        Content::WriteObjectFields(component, written);
        // The two JSON types keep objects in different containers, so the value crosses over as
        // text.
        for (const char* f : fields) c[f] = ordered::parse(written[f].dump());
        return;
    }
}

// Bakes in a live copy of the template, then patches the results into the file's own JSON instead
// of writing the whole object out again. Needs the scene and the KeyCapSystem that main sets up.
// Any failure returns before the file is opened for writing, so a template is saved with all its
// builders baked or left alone.
bool Bake(Content& content, const std::string& path) {
    SceneObject* source = content.Load<SceneObject>(path);
    if (!source) {
        for (auto& e : content.Errors()) std::fprintf(stderr, "%s\n", e.c_str());
        return false;
    }
    const std::filesystem::path file = content.Root() / (path + ".json");
    std::ifstream in(file);
    // With exceptions off, a syntax error yields a discarded value, which is tested next.
    ordered doc = ordered::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        std::fprintf(stderr, "%s: not JSON\n", file.c_str());
        return false;
    }
    SceneObject& copy = SceneObject::Instantiate(*source, glm::vec3(0), Math::kIdentity);
    std::vector<KeyCapBuilder*> builders = copy.GetComponentsInChildren<KeyCapBuilder>(true);
    for (KeyCapBuilder* builder : builders) {
        builder->GetType()->FindAction("Bake KeyCap Grid")->run(*builder, {});
        // Turns the builder's scene path into one below the template's root. With a copy named
        // DeskKeyboard01, "DeskKeyboard01/Keys" loses 14 characters and the slash and leaves
        // "Keys"; a builder on the root itself gives "".
        std::string where = builder->Owner().Path();
        where = where.size() > copy.Name().size() ? where.substr(copy.Name().size() + 1) : "";
        ordered* object = FindObject(doc, where);
        if (!object || !builder->BakedData() || !builder->VisualRenderer()) {
            std::fprintf(stderr, "%s: the builder at '%s' did not bake\n", file.c_str(), where.c_str());
            return false;
        }
        Store(*object, *builder->BakedData(), {"cellSpacing", "localBounds", "cells", "dataVersion"});
        Store(*object, *builder->VisualRenderer(), {"bodyMaterials"});
        std::printf("%s: %d cells\n", path.c_str(), builder->BakedData()->Count());
    }
    // The whole text is made in memory first, because opening the file for output empties it.
    std::ostringstream text;
    Print(doc, text, 0);
    std::ofstream(file) << text.str() << "\n";
    SceneObject::Destroy(copy);
    return true;
}

}  // namespace
}  // namespace clackrun

// Exits with 0 when every template baked, 1 when one failed and 2 when none was named.
int main(int argc, char** argv) {
    using namespace clackrun;
    std::string contentDir;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            contentDir = argv[++i];
        } else if (a == "-h" || a == "--help") {
            std::printf("usage: clackrun-keygrid-bake [--content DIR] TEMPLATE...\n");
            return 0;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) {
        std::fprintf(stderr, "clackrun-keygrid-bake: name the templates to bake\n");
        return 2;
    }
    RegisterGameTypes();
    Content content(contentDir.empty() ? GameHost::DefaultContentDir() : std::filesystem::path(contentDir));
    Content::SetCurrent(&content);
    Runtime runtime;
    PhysicsSystem::Install(runtime);
    runtime.CreateScene("Bake");
    SceneObject::Create("KeyCapSystem").AddComponent<KeyCapSystem>();  // the grids register with it
    LogCapture log;
    bool ok = true;
    // Bake stands before ok in the condition, so the remaining templates are still tried after a
    // failure.
    for (const std::string& p : paths) ok = Bake(content, p) && ok;
    // What was logged meanwhile is shown once all templates are done, without the Info lines.
    for (const LogLine& line : log.Lines())
        if (line.level != LogLevel::Info) std::fprintf(stderr, "%s\n", line.text.c_str());
    return ok ? 0 : 1;
}
