/*
 * Describes the designers' components to the type system and carries out their named actions. Each
 * Describe exposes the settings and, where there is one, the action that starts the work. Both
 * layout actions place children in local coordinates, but one replaces them with new copies while
 * the other moves those already there.
 */
#include "DesignerComponents.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "library/extensions/GizmosExtension.h"

namespace clackrun {

void GridSort::Describe(Type<GridSort>& type) {
    type.Base<Component>()
        .Field("xCount", &GridSort::xCount)
        .Field("zCount", &GridSort::zCount)
        .Field("distanceX", &GridSort::distanceX)
        .Field("distanceZ", &GridSort::distanceZ)
        .Field("scale", &GridSort::scale)
        .Field("prefab", &GridSort::prefab)
        .Field("XAnchor", &GridSort::XAnchor)
        .Field("ZAnchor", &GridSort::ZAnchor)
        .Action("Sort", &GridSort::Sort);
}

// Each axis starts at the coordinate its anchor gives the first cell and adds index times
// distance: a start of -2 and a distance of 2 put columns 0, 1 and 2 at x -2, 0 and 2. Counts are
// clamped to 0 before the cast, since a negative one would become a huge size_t.
Vec3 GridSort::CellPosition(int x, int z) const {
    float startX = SortExtension::GetStartPosBySortMode(XAnchor, static_cast<size_t>(std::max(xCount, 0)), distanceX);
    float startZ = SortExtension::GetStartPosBySortMode(ZAnchor, static_cast<size_t>(std::max(zCount, 0)), distanceZ);
    return {startX + static_cast<float>(x) * distanceX, 0, startZ + static_cast<float>(z) * distanceZ};
}

void GridSort::Sort() {
    if (!prefab) return;
    Transform& parent = GetTransform();
    // Must come before the copies are made, so that only the old children are marked for
    // destruction. They go at the end of the frame, so until then old and new share the parent.
    TransformExtension::DestroyAllChildrenOnEditor(parent);
    for (int z = 0; z < zCount; ++z) {
        for (int x = 0; x < xCount; ++x) {
            SceneObject& copy = SceneObject::Instantiate(*prefab, &parent);
            copy.SetName(fmt::format("{}_{}_{}", prefab->Name(), x, z));
            copy.GetTransform().SetLocal(CellPosition(x, z), Math::kIdentity, Vec3(scale));
        }
    }
}

void SpiralSort::Describe(Type<SpiralSort>& type) {
    type.Base<Component>()
        .Field("stepHeight", &SpiralSort::stepHeight)
        .Field("stepAngle", &SpiralSort::stepAngle)
        .Action("Sort", &SpiralSort::Sort);
}

void SpiralSort::Sort() {
    Transform& parent = GetTransform();
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        Transform& child = parent.GetChild(i);
        float step = static_cast<float>(i);
        Vec3 position = child.LocalPosition();
        // x and z stay as placed. With a stepHeight of 0.5 and a stepAngle of 30, child 3 gets y
        // 1.5 and a turn of 90 degrees.
        position.y = step * stepHeight;
        child.SetLocalPosition(position);
        child.SetLocalEulerAngles({0, step * stepAngle, 0});
    }
}

void LODEdit::Describe(Type<LODEdit>& type) {
    type.Base<Component>().Field("lod", &LODEdit::lod).Field("levelName", &LODEdit::levelName);
}

void Identificator::Describe(Type<Identificator>& type) {
    type.Base<Component>().Field("UniqueID", &Identificator::UniqueID).Action("GenerateID", &Identificator::GenerateID);
}

void Identificator::GenerateID() {
    if (!UniqueID.empty()) return;
    RandomGenerator& random = Random::Generator();
    // Padding keeps leading zeros: a draw of 0x1f is written 0000001f.
    UniqueID = fmt::format("{:08x}{:08x}", random.NextBits(), random.NextBits());
}

void MeshColliderEdit::Describe(Type<MeshColliderEdit>& type) {
    type.Base<Component>()
        .Field("renderers", &MeshColliderEdit::renderers)
        .Action("CollectRenderers", &MeshColliderEdit::CollectRenderers);
}

void MeshColliderEdit::CollectRenderers() {
    // Without this a second run would list the same renderers twice.
    renderers.clear();
    for (MeshRenderer* renderer : Owner().GetComponentsInChildren<MeshRenderer>(true)) renderers.emplace_back(renderer);
}

void TakeScreenShot::Describe(Type<TakeScreenShot>& type) {
    type.Base<Component>().Field("path", &TakeScreenShot::path);
}

void GizmosDrawR::Describe(Type<GizmosDrawR>& type) {
    type.Base<Component>()
        .Field("size", &GizmosDrawR::size)
        .Field("selectedSize", &GizmosDrawR::selectedSize)
        .Field("gizmosColor", &GizmosDrawR::gizmosColor)
        .Field("selectedGizmosColor", &GizmosDrawR::selectedGizmosColor)
        .Field("useWireSphere", &GizmosDrawR::useWireSphere)
        .Action("DrawGizmos", &GizmosDrawR::DrawGizmos);
}

void GizmosDrawR::DrawGizmos(bool selected) {
    // The colour is shared by whatever draws through LineGizmos, so it is put back afterwards.
    Color previous = LineGizmos::color;
    LineGizmos::color = selected ? selectedGizmosColor : gizmosColor;
    float radius = selected ? selectedSize : size;
    if (useWireSphere) {
        LineGizmos::DrawWireSphere(GetTransform().Position(), radius);
    } else {
        LineGizmos::DrawSphere(GetTransform().Position(), radius);
    }
    LineGizmos::color = previous;
}

// A child named Bridge passes ContainName with the value ridge, but not Name. None accepts every
// child.
bool OnChildrenAttribute::Accepts(const SceneObject& child) const {
    switch (filterType_) {
        case FilterType::Tag:
            return child.CompareTag(filterValue_);
        case FilterType::Name:
            return child.Name() == filterValue_;
        case FilterType::ContainName:
            return child.Name().find(filterValue_) != std::string::npos;
        case FilterType::None:
            break;
    }
    return true;
}

}  // namespace clackrun
