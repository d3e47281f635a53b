#pragma once
// How a surface is drawn: a shader by name and the values of its properties. A
// material is an asset shared by every renderer that uses it; per-renderer
// differences go in a MaterialProperties override instead of a copy.
//
// As content (materials/<Name>.json):
//   {"type": "Material", "shader": "Standard", "color": [1, 0.4, 0.5, 1],
//    "floats": [{"name": "_Opacity", "value": 0.5}], "letters": true}
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Asset.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace clackrun {

class Shader;

// Named values for a shader: floats, vectors and colours (linear RGBA), textures.
struct MaterialProperties {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, glm::vec4, std::less<>> vectors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;

    void SetFloat(std::string_view name, float v) { floats[std::string(name)] = v; }
    void SetVector(std::string_view name, glm::vec4 v) { vectors[std::string(name)] = v; }
    void SetColor(std::string_view name, glm::vec4 v) { vectors[std::string(name)] = v; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { textures[std::string(name)] = std::move(t); }
    bool Empty() const { return floats.empty() && vectors.empty() && textures.empty(); }
    void Clear() {
        floats.clear();
        vectors.clear();
        textures.clear();
    }
};

// An authored property value: a float, or a colour (or vector) when isColor is set.
struct MaterialValue {
    static void Describe(Type<MaterialValue>& type);
    std::string name;
    float value = 0;
    Color color = Color::White();
    bool isColor = false;
};

namespace RenderQueue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kTransparent = 3000;  // this and above draw blended, back to front
}  // namespace RenderQueue

class Material final : public Asset {
public:
    static void Describe(Type<Material>& type);

    Material() = default;
    // Takes the shader's default queue and transparency.
    explicit Material(std::string_view shaderName);

    std::string shaderName = "Standard";
    Color color = Color::White();       // "_Color"
    std::vector<MaterialValue> values;  // other authored properties
    bool letters = false;               // "_LetterArray" is the built-in letter array
    int renderQueue = -1;               // -1: the shader's own
    bool transparent = false;           // blended and sorted back to front (or the shader's default)
    bool instancing = true;             // identical draws may share one call
    bool doubleSided = false;
    bool depthWrite = true;  // blended draws never write depth

    // What the renderer reads. Filled from the authored fields by Prepare; code may set it directly.
    MaterialProperties properties;

    // A new material with the same shader, fields and prepared properties, owned by the caller.
    std::unique_ptr<Material> Copy() const;

    // Applies the authored fields once (the content loader sets fields, not properties).
    void Prepare();
    int Queue() const { return renderQueue >= 0 ? renderQueue : DefaultQueue(); }

    // Null when no shader has the name (logged once by Shader::Find).
    const Shader* GetShader() const;
    // Whether the shader declares the property (a material only sets declared ones).
    bool HasProperty(std::string_view property) const;
    bool IsTransparent() const { return transparent || Queue() >= RenderQueue::kTransparent; }

    glm::vec4 MainColor() const;  // "_Color", white when unset
    void SetColor(glm::vec4 c) { properties.SetColor("_Color", c); }

    // Reads content/materials style JSON: {"shader": "...", "queue": 3000,
    // "transparent": true, "instancing": true, "properties": {"_Color": [1, 0, 0, 1]}}.
    // Texture properties are left to the caller. Null and an error line on failure.
    static std::unique_ptr<Material> FromDescription(std::string_view json, std::string* error);

private:
    int DefaultQueue() const;
    void Validation(ValidationReport& report) const;

    bool prepared_ = false;
    mutable const Shader* shader_ = nullptr;
    mutable std::string resolvedName_;
};

}  // namespace clackrun
