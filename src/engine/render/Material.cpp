#include "engine/render/Material.h"

#include "engine/render/Shader.h"

#include <nlohmann/json.hpp>

namespace clackrun {

Material::Material(std::string_view shader) : shaderName(shader) {
    if (const Shader* s = GetShader()) {
        transparent = s->transparent;
        renderQueue = s->renderQueue;
    }
}

const Shader* Material::GetShader() const {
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

glm::vec4 Material::Color() const {
    auto it = properties.vectors.find("_Color");
    return it == properties.vectors.end() ? glm::vec4(1.0f) : it->second;
}

std::unique_ptr<Material> Material::FromDescription(std::string_view text, std::string* error) {
    try {
        auto doc = nlohmann::json::parse(text);
        auto m = std::make_unique<Material>(doc.value("shader", std::string("Standard")));
        if (!m->GetShader()) throw std::runtime_error("unknown shader \"" + m->shaderName + "\"");
        m->name = doc.value("name", std::string());
        m->renderQueue = doc.value("queue", m->renderQueue);
        m->transparent = doc.value("transparent", m->transparent);
        m->instancing = doc.value("instancing", true);
        m->doubleSided = doc.value("doubleSided", false);
        m->depthWrite = doc.value("depthWrite", !m->transparent);
        if (doc.contains("properties")) {
            for (auto& [key, v] : doc["properties"].items()) {
                if (!m->HasProperty(key)) throw std::runtime_error("shader has no property \"" + key + "\"");
                if (v.is_number()) {
                    m->properties.SetFloat(key, v.get<float>());
                } else if (v.is_array()) {
                    glm::vec4 c(0, 0, 0, 1);
                    for (size_t i = 0; i < v.size() && i < 4; ++i) c[i] = v[i].get<float>();
                    m->properties.SetVector(key, c);
                } else {
                    throw std::runtime_error("property \"" + key + "\" must be a number or a list");
                }
            }
        }
        return m;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

}  // namespace clackrun
