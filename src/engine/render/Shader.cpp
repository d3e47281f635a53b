/*
 * Loads shader descriptions from the manifest under the content root and hands them out by name.
 * The first Find reads the whole manifest into one process-wide library, and later calls only look
 * names up there. SetContentRoot empties that library, so the next Find loads from the new root.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace clackrun {
namespace {

// The transparent comparator std::less<> lets Find search the map with a string_view without
// building a string. The reported set holds names already logged as missing.
struct Library {
    std::string root = "content";
    bool loaded = false;
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    std::set<std::string, std::less<>> reported;
};

Library& Lib() {
    static Library lib;
    return lib;
}

// On failure out is left untouched, which Load relies on for the prelude.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

ShaderPropertyKind KindOf(const std::string& kind) {
    if (kind == "float") return ShaderPropertyKind::Float;
    if (kind == "vector") return ShaderPropertyKind::Vector;
    if (kind == "color") return ShaderPropertyKind::Color;
    if (kind == "texture") return ShaderPropertyKind::Texture2D;
    if (kind == "textureArray") return ShaderPropertyKind::TextureArray;
    if (kind == "instanceFloat") return ShaderPropertyKind::InstanceFloat;
    // Caught in Load outside its loop over the entries, so an unknown kind ends the loading there;
    // shaders stored earlier stay available.
    throw std::runtime_error("unknown property kind \"" + kind + "\"");
}

void Load(Library& lib) {
    // Set before any reading, so a missing or broken manifest is tried once and not again at every
    // Find, until the root changes.
    lib.loaded = true;
    const std::string dir = lib.root + "/shaders/";
    std::string text, prelude;
    if (!ReadFile(dir + "shaders.manifest", text)) {
        Log::Error("[Shader] No shader list at {}shaders.manifest", dir);
        return;
    }
    // The result is ignored: without this file the prelude stays empty and the shaders are still
    // put together.
    ReadFile(dir + "prelude.glsl", prelude);
    try {
        auto doc = nlohmann::json::parse(text);
        for (auto& [name, entry] : doc.items()) {
            auto shader = std::make_unique<Shader>();
            shader->name = name;
            std::string vs, fs;
            std::string vsFile = entry.at("vertex"), fsFile = entry.at("fragment");
            if (!ReadFile(dir + vsFile, vs) || !ReadFile(dir + fsFile, fs)) {
                Log::Error("[Shader] '{}': cannot read {} or {}", name, vsFile, fsFile);
                // Only this shader is skipped; the loop goes on with the next entry.
                continue;
            }
            // The prelude comes first; #line keeps error lines pointing into the file itself.
            shader->vertexSource = fmt::format("#version 300 es\n#define VERTEX 1\n{}\n#line 1\n{}", prelude, vs);
            // The #version line must open a GLSL ES source, so the prelude goes after it.
            shader->fragmentSource = fmt::format("#version 300 es\n#define FRAGMENT 1\n{}\n#line 1\n{}", prelude, fs);
            shader->transparent = entry.value("transparent", false);
            // An explicit queue wins; otherwise the transparent flag read just above picks 3000 or
            // 2000.
            shader->renderQueue = entry.value("queue", shader->transparent ? 3000 : 2000);
            if (entry.contains("properties")) {
                for (auto& [pname, p] : entry["properties"].items()) {
                    ShaderProperty prop;
                    prop.name = pname;
                    // A property is either a bare kind string or an object with a kind and an
                    // optional default.
                    prop.kind = KindOf(p.is_string() ? p.get<std::string>() : p.at("kind").get<std::string>());
                    if (p.is_object() && p.contains("default")) {
                        const auto& d = p["default"];
                        if (d.is_number()) {
                            prop.defaultValue = glm::vec4(d.get<float>(), 0, 0, 0);
                        } else {
                            // At most four numbers are read and the rest stay 0: [1, 0.5] gives
                            // (1, 0.5, 0, 0), while a plain 2 gives (2, 0, 0, 0).
                            for (int i = 0; i < static_cast<int>(d.size()) && i < 4; ++i)
                                prop.defaultValue[i] = d[i].get<float>();
                        }
                    }
                    shader->properties.push_back(prop);
                }
            }
            lib.shaders[name] = std::move(shader);
        }
    } catch (const std::exception& e) {
        Log::Error("[Shader] {}shaders.manifest: {}", dir, e.what());
    }
}

}  // namespace

const ShaderProperty* Shader::FindProperty(std::string_view property) const {
    for (const ShaderProperty& p : properties)
        if (p.name == property) return &p;
    return nullptr;
}

void Shader::SetContentRoot(std::string root) {
    Library& lib = Lib();
    if (root == lib.root && lib.loaded) return;
    lib.root = std::move(root);
    lib.loaded = false;
    // Shaders already handed out stay valid: they were moved aside, never freed.
    static std::vector<std::unique_ptr<Shader>> retired;
    // Only ownership moves; each Shader keeps its address, so pointers returned by Find still
    // hold.
    for (auto& [name, s] : lib.shaders) retired.push_back(std::move(s));
    // The moved-from entries are now null, and Find would return them as hits if they stayed.
    lib.shaders.clear();
    lib.reported.clear();
}

const std::string& Shader::ContentRoot() {
    return Lib().root;
}

const Shader* Shader::Find(std::string_view name) {
    Library& lib = Lib();
    if (!lib.loaded) Load(lib);
    auto it = lib.shaders.find(name);
    if (it != lib.shaders.end()) return it->second.get();
    // The insert succeeds only for a new name, which limits the log to one line per name until the
    // root changes.
    if (lib.reported.insert(std::string(name)).second) Log::Error("[Shader] No shader named '{}'", name);
    return nullptr;
}

}  // namespace clackrun
