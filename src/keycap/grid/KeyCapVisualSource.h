#pragma once
// The meshes a baked keycap grid is drawn with: a detailed body, a cheaper
// far body and the letter plate, each held by a MeshFilter whose placement
// relative to this component is applied to every instance. Also the grid's
// spacing and how deep and fast a pressed cell sinks. Log lines name it
// "KeyCapRenderSource".
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace clackrun {

// A named list of body materials for the bake to pick from.
class KeyCapBodyMatPalette final : public Asset {
public:
    static void Describe(Type<KeyCapBodyMatPalette>& type);
    int Count() const { return static_cast<int>(bodyMaterials.size()); }
    // Null for an index out of range or an empty slot.
    Material* GetMaterial(int index) const;

    std::vector<Ref<Material>> bodyMaterials;
};

class KeyCapVisualSource final : public Component {
public:
    static void Describe(Type<KeyCapVisualSource>& type);

    Mesh* NearBodyMesh() const { return MeshOf(nearBody); }
    Mesh* FarBodyMesh() const { return MeshOf(farBody); }
    Mesh* LetterMesh() const { return MeshOf(letter); }
    // The holder's placement relative to this component's transform; identity for none.
    glm::mat4 GetRelativeMatrix(const MeshFilter* holder) const;
    glm::mat4 NearBodyLocalMatrix() const { return GetRelativeMatrix(nearBody.Get()); }
    glm::mat4 FarBodyLocalMatrix() const { return GetRelativeMatrix(farBody.Get()); }
    glm::mat4 LetterLocalMatrix() const { return GetRelativeMatrix(letter.Get()); }
    // How far up every instance moves so the near body's lowest point sits on the cell (metres, >= 0).
    float CalculateGroundLift() const;
    float GroundLift() const { return CalculateGroundLift(); }
    // The first missing holder logs its error and gives false. Context names the asker in the log.
    bool ValidateSetup(const Object* context = nullptr) const;
    void NormalizeSettings();

    glm::vec2 CellSpacing() const { return glm::max(cellSpacing, glm::vec2(0.001f)); }
    float PressDepth() const { return pressDepth; }
    float PressSpeed() const { return pressSpeed; }
    float ReleaseSpeed() const { return releaseSpeed; }

    Ref<MeshFilter> nearBody;
    Ref<MeshFilter> farBody;
    Ref<MeshFilter> letter;
    glm::vec2 cellSpacing{0.55f, 0.55f};  // metres
    float pressDepth = 0.08f;             // metres a fully pressed cell sinks
    float pressSpeed = 12;                // press amount per second going down
    float releaseSpeed = 10;              // and coming back up

protected:
    void OnCreate() override { NormalizeSettings(); }

private:
    static Mesh* MeshOf(const Ref<MeshFilter>& holder) {
        const MeshFilter* f = holder.Get();
        return f ? f->SharedMesh() : nullptr;
    }
};

}  // namespace clackrun
