/*
 * Carries a material from its authored fields, or from a JSON description, to the property maps
 * the renderer reads. Loaded materials keep their fields until Prepare copies them over once;
 * materials built with a shader name count as prepared from the start, and FromDescription fills
 * their properties directly. Shader lookups go through GetShader, which caches the result by name
 * and supplies the default queue, the transparency and the list of allowed properties.
 */
#include "engine/render/Material.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"

#include <nlohmann/json.hpp>

namespace clackrun {

void MaterialValue::Describe(Type<MaterialValue>& type) {
    type.Field("name", &MaterialValue::name)
        .Field("value", &MaterialValue::value)
        .Field("color", &MaterialValue::color)
        .Field("isColor", &MaterialValue::isColor);
}

void Material::Describe(Type<Material>& type) {
    type.Base<Asset>()
        .Field("shader", &Material::shaderName)
        .Field("color", &Material::color)
        .Field("values", &Material::values)
        .Field("letters", &Material::letters)
        .Field("queue", &Material::renderQueue)
        .Field("transparent", &Material::transparent)
        .Field("instancing", &Material::instancing)
        .Field("doubleSided", &Material::doubleSided)
        .Field("depthWrite", &Material::depthWrite)
        .Validate(&Material::Validation);
}

Material::Material(std::string_view shader) : shaderName(shader) {
    if (const Shader* s = GetShader()) transparent = s->transparent;
    // Prepare will now do nothing, so the authored color, values and letters fields have no effect
    // on this material's properties.
    prepared_ = true;  // made in code: properties are set directly
}

void Material::Validation(ValidationReport& report) const {
    const Shader* s = GetShader();
    if (!s) {
        report.Error(fmt::format("no shader named '{}'", shaderName));
        return;
    }
    for (const MaterialValue& v : values)
        if (!s->HasProperty(v.name)) report.Error(fmt::format("shader '{}' has no property '{}'", shaderName, v.name));
}

std::unique_ptr<Material> Material::Copy() const {
    auto copy = std::make_unique<Material>();
    copy->shaderName = shaderName;
    copy->color = color;
    copy->values = values;
    copy->letters = letters;
    copy->renderQueue = renderQueue;
    copy->transparent = transparent;
    copy->instancing = instancing;
    copy->doubleSided = doubleSided;
    copy->depthWrite = depthWrite;
    // The copy is marked prepared and cannot fill its own properties later, so the source must
    // have filled them before they are copied.
    const_cast<Material*>(this)->Prepare();
    copy->properties = properties;
    copy->prepared_ = true;
    return copy;
}

void Material::Prepare() {
    if (prepared_) return;
    // Set before the work, so this runs once; authored fields edited afterwards no longer reach
    // the properties.
    prepared_ = true;
    if (const Shader* s = GetShader()) transparent = transparent || s->transparent;
    // A colour already set from code wins over the authored one. The values below have no such
    // check and overwrite what is there.
    if (!properties.vectors.count("_Color")) properties.SetColor("_Color", color.ToVec4());
    for (const MaterialValue& v : values) {
        if (v.isColor) {
            properties.SetColor(v.name, v.color.ToVec4());
        } else {
            properties.SetFloat(v.name, v.value);
        }
    }
    if (letters) properties.SetTexture("_LetterArray", RenderWorld::Letters());
}

int Material::DefaultQueue() const {
    const Shader* s = GetShader();
    // The shader's queue wins even when the material is flagged transparent; the flag picks a
    // queue only when there is no shader.
    if (s) return s->renderQueue;
    return transparent ? RenderQueue::kTransparent : RenderQueue::kGeometry;
}

const Shader* Material::GetShader() const {
    // shaderName is public and may change at any time, so the cached pointer holds only for the
    // name it was found under. A failed lookup stays null and is tried again on the next call.
    if (!shader_ || resolvedName_ != shaderName) {
        shader_ = Shader::Find(shaderName);
        resolvedName_ = shaderName;
    }
    return shader_;
}

bool Material::HasProperty(std::string_view property) const {
    const Shader* s = GetShader();
    return s && s->HasProperty(property);
}

glm::vec4 Material::MainColor() const {
    auto it = properties.vectors.find("_Color");
    return it == properties.vectors.end() ? glm::vec4(1.0f) : it->second;
}

std::unique_ptr<Material> Material::FromDescription(std::string_view text, std::string* error) {
    try {
        auto doc = nlohmann::json::parse(text);
        auto m = std::make_unique<Material>(doc.value("shader", std::string("Standard")));
        if (!m->GetShader()) throw std::runtime_error("unknown shader \"" + m->shaderName + "\"");
        m->renderQueue = doc.value("queue", -1);
        // The constructor has already taken the shader's transparency, which stays in force when
        // the key is absent.
        m->transparent = doc.value("transparent", m->transparent);
        m->instancing = doc.value("instancing", true);
        m->doubleSided = doc.value("doubleSided", false);
        m->depthWrite = doc.value("depthWrite", true);
        if (doc.contains("properties")) {
            for (auto& [key, v] : doc["properties"].items()) {
                if (!m->HasProperty(key)) throw std::runtime_error("shader has no property \"" + key + "\"");
                if (v.is_number()) {
                    m->properties.SetFloat(key, v.get<float>());
                } else if (v.is_array()) {
                    // Short lists keep these defaults and entries past the fourth are ignored: [1,
                    // 0.5] becomes (1, 0.5, 0, 1).
                    glm::vec4 c(0, 0, 0, 1);
                    for (int i = 0; i < static_cast<int>(v.size()) && i < 4; ++i) c[i] = v[i].get<float>();
                    m->properties.SetVector(key, c);
                } else {
                    throw std::runtime_error("property \"" + key + "\" must be a number or a list");
                }
            }
        }
        return m;
    } catch (const std::exception& e) {
        // Parse errors, wrongly typed values and the throws above all end here, and the
        // half-filled material is freed on the way.
        if (error) *error = e.what();
        return nullptr;
    }
}

}  // namespace clackrun
