/*
 * Turns a flat list of named parts into a tree of scene objects, and keeps the boxes on them
 * registered with the render system while they are enabled. FigureModel starts the build on
 * creation, and FigureBuilder::Build walks the list once, finding each parent among the joints
 * already made. That single pass is why parents must come before children, which Check enforces on
 * the description. Parts with a box get a FigurePart, whose OnEnable and OnDisable join and leave
 * the renderer's list.
 */
#include "engine/animation/FigureBuilder.h"

#include <set>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void FigureJoint::Describe(Type<FigureJoint>& type) {
    type.Field("name", &FigureJoint::name)
        .Field("parent", &FigureJoint::parent)
        .Field("position", &FigureJoint::position)
        .Field("rotation", &FigureJoint::rotation)
        .Field("size", &FigureJoint::size)
        .Field("offset", &FigureJoint::offset)
        .Field("color", &FigureJoint::color);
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
        // Tested before the part's own name goes into seen, so a part that names itself as parent
        // is reported too.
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

void FigurePart::OnEnable() {
    // With no current render system the part is not registered here; OnDisable makes the same test
    // before leaving.
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Join(s->figureParts_, *this);
}

void FigurePart::OnDisable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Leave(s->figureParts_, *this);
}

// Read from right to left: a box of unit size is scaled, moved by offset, then placed by the
// joint. The offset is therefore in joint units and is not multiplied by size.
glm::mat4 FigurePart::BoxToWorld() const {
    return glm::scale(glm::translate(GetTransform().LocalToWorld(), offset), size);
}

Animator* FigurePart::PosingAnimator() {
    // Looked up again while there is none: the animator is often added after the figure is built.
    if (!animator_) animator_ = Owner().GetComponentInParent<Animator>();
    return animator_.Get();
}

void FigureModel::Describe(Type<FigureModel>& type) {
    type.Base<Component>().Field("figure", &FigureModel::figure);
}

void FigureModel::OnCreate() {
    if (!figure) return;
    // Only the first part's name is looked for, as a sign that the joints already exist; without
    // this test they would be added a second time.
    if (!figure->parts.empty() && GetTransform().Find(figure->parts.front().name)) return;
    FigureBuilder::Build(*figure, GetTransform());
}

SceneObject* FigureBuilder::Build(const FigureDescription& figure, Transform& parent) {
    std::unordered_map<std::string, Transform*> joints;
    SceneObject* first = nullptr;
    for (const FigureJoint& entry : figure.parts) {
        Transform* under = &parent;
        if (!entry.parent.empty()) {
            auto it = joints.find(entry.parent);
            if (it != joints.end()) {
                under = it->second;
            } else {
                Log::Warning("[FigureBuilder] {}: part '{}' has no parent '{}'", figure.Name(), entry.name,
                             entry.parent);
            }
        }
        SceneObject& joint = SceneObject::Create(entry.name, under);
        // The layer comes from the object the figure is built under, so all joints share it.
        joint.SetLayer(parent.Owner().Layer());
        // Scale stays at 1 and the box size goes to the FigurePart, so a large torso does not
        // stretch the arms hanging from it.
        joint.GetTransform().SetLocal(entry.position, Math::Euler(entry.rotation), glm::vec3(1));
        if (entry.size != glm::vec3(0)) {
            FigurePart& part = joint.AddComponent<FigurePart>();
            part.size = entry.size;
            part.offset = entry.offset;
            part.color = entry.color;
        }
        // Recorded only after creation, so just the later entries can find this joint as a parent.
        // If a name repeats, the later joint replaces the earlier one for the entries that follow.
        joints[entry.name] = &joint.GetTransform();
        if (!first) first = &joint;
    }
    // Null when the description has no parts.
    return first;
}

}  // namespace clackrun
