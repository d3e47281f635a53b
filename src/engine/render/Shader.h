#pragma once
// A shader as data: its name, its GLSL ES 3.00 sources and the properties a
// material may set. Shaders are listed in the content folder's shaders/shaders.manifest
// and found by name; they live for the process once found.
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace clackrun {

enum class ShaderPropertyKind { Float, Vector, Color, Texture2D, TextureArray, InstanceFloat };

struct ShaderProperty {
    std::string name;
    ShaderPropertyKind kind = ShaderPropertyKind::Float;
    glm::vec4 defaultValue{0.0f};
};

class Shader {
public:
    std::string name;
    std::string vertexSource;  // complete, with the shared prelude
    std::string fragmentSource;
    std::vector<ShaderProperty> properties;
    bool transparent = false;  // the default for its materials
    int renderQueue = 2000;

    bool HasProperty(std::string_view property) const { return FindProperty(property) != nullptr; }
    const ShaderProperty* FindProperty(std::string_view property) const;

    // Where shaders/shaders.manifest is looked for; defaults to "content".
    static void SetContentRoot(std::string root);
    static const std::string& ContentRoot();
    // Null, with one error line logged the first time, when no shader has that name.
    static const Shader* Find(std::string_view name);
};

}  // namespace clackrun
