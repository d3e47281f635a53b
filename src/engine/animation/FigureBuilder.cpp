#include "engine/animation/FigureBuilder.h"

#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void FigurePartSpec::Describe(Type<FigurePartSpec>& type) {
    type.Field("name", &FigurePartSpec::name)
        .Field("parent", &FigurePartSpec::parent)
        .Field("position", &FigurePartSpec::position)
        .Field("rotation", &FigurePartSpec::rotation)
        .Field("size", &FigurePartSpec::size)
        .Field("offset", &FigurePartSpec::offset)
        .Field("color", &FigurePartSpec::color);
}

void FigureDescription::Describe(Type<FigureDescription>& type) {
    type.Base<Asset>()
        .Field("height", &FigureDescription::height)
        .Field("parts", &FigureDescription::parts)
        .Validate(&FigureDescription::Check);
}

void FigureDescription::Check(ValidationReport& report) const {
    std::set<std::string> seen;
    for (auto& p : parts) {
        if (p.name.empty()) report.Error("a part has no name");
        if (!p.parent.empty() && !seen.count(p.parent))
            report.Error(fmt::format("part '{}': parent '{}' is not an earlier part", p.name, p.parent));
        if (!seen.insert(p.name).second) report.Error(fmt::format("part '{}' is listed twice", p.name));
    }
}

void FigurePart::Describe(Type<FigurePart>& type) {
    type.Base<Component>()
        .Field("size", &FigurePart::size)
        .Field("offset", &FigurePart::offset)
        .Field("color", &FigurePart::color);
}

void FigureModel::Describe(Type<FigureModel>& type) {
    type.Base<Component>().Field("figure", &FigureModel::figure);
}

void FigureModel::OnCreate() {
    if (!figure) return;
    if (!figure->parts.empty() && GetTransform().Find(figure->parts.front().name)) return;
    FigureBuilder::Build(*figure, GetTransform());
}

SceneObject* FigureBuilder::Build(const FigureDescription& figure, Transform& parent) {
    std::unordered_map<std::string, Transform*> joints;
    SceneObject* first = nullptr;
    for (const FigurePartSpec& spec : figure.parts) {
        Transform* under = &parent;
        if (!spec.parent.empty()) {
            auto it = joints.find(spec.parent);
            if (it != joints.end()) {
                under = it->second;
            } else {
                Log::Warning("[FigureBuilder] {}: part '{}' has no parent '{}'", figure.Name(), spec.name, spec.parent);
            }
        }
        SceneObject& joint = SceneObject::Create(spec.name, under);
        joint.SetLayer(parent.Owner().Layer());
        joint.GetTransform().SetLocal(spec.position, Math::Euler(spec.rotation), glm::vec3(1));
        if (spec.size != glm::vec3(0)) {
            FigurePart& part = joint.AddComponent<FigurePart>();
            part.size = spec.size;
            part.offset = spec.offset;
            part.color = spec.color;
        }
        joints[spec.name] = &joint.GetTransform();
        if (!first) first = &joint;
    }
    return first;
}

}  // namespace clackrun
