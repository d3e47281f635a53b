/*
 * Works out where a keycap's meshes sit and how far to lift them. Each mesh is placed by its
 * holder's transform relative to this component, and the ground lift runs the near body's bounds
 * through that same matrix. Matrices and lift are recomputed on each call, so a moved holder shows
 * at once. Settings are clamped at creation; fields written later stay as written until
 * NormalizeSettings runs again.
 */
#include "keycap/grid/KeyCapVisualSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void KeyCapBodyMatPalette::Describe(Type<KeyCapBodyMatPalette>& type) {
    type.Base<Asset>().Field("bodyMaterials", &KeyCapBodyMatPalette::bodyMaterials);
}

Material* KeyCapBodyMatPalette::GetMaterial(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return bodyMaterials[static_cast<size_t>(index)].Get();
}

void KeyCapVisualSource::Describe(Type<KeyCapVisualSource>& type) {
    type.Base<Component>()
        .Field("nearBody", &KeyCapVisualSource::nearBody)
        .Field("farBody", &KeyCapVisualSource::farBody)
        .Field("letter", &KeyCapVisualSource::letter)
        .Field("cellSpacing", &KeyCapVisualSource::cellSpacing)
        .Field("pressDepth", &KeyCapVisualSource::pressDepth)
        .Field("pressSpeed", &KeyCapVisualSource::pressSpeed)
        .Field("releaseSpeed", &KeyCapVisualSource::releaseSpeed);
}

void KeyCapVisualSource::NormalizeSettings() {
    cellSpacing = glm::max(cellSpacing, glm::vec2(0.001f));
    pressDepth = std::max(pressDepth, 0.0f);
    pressSpeed = std::max(pressSpeed, 0.01f);
    releaseSpeed = std::max(releaseSpeed, 0.01f);
}

// Read the product right to left: holder space to world, then world to this component's space.
// Swapping the factors would give a different placement.
glm::mat4 KeyCapVisualSource::GetRelativeMatrix(const MeshFilter* holder) const {
    if (!holder) return glm::mat4(1.0f);
    return GetTransform().WorldToLocal() * holder->GetTransform().LocalToWorld();
}

float KeyCapVisualSource::CalculateGroundLift() const {
    const Mesh* mesh = NearBodyMesh();
    if (!mesh) return 0;
    const Bounds& b = mesh->GetBounds();
    glm::mat4 m = NearBodyLocalMatrix();
    float lowest = INFINITY;
    // The bits of i pick the corner's signs: i = 5 is +x, -y, +z. All eight are tried because a
    // rotated holder can make any of them the lowest.
    for (int i = 0; i < 8; ++i) {
        Vec3 corner = b.center + Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1) * b.extents;
        lowest = std::min(lowest, (m * glm::vec4(corner, 1)).y);
    }
    // A lowest point at -0.06 gives a lift of 0.06; one at or above zero gives 0, so a body is
    // never pulled down.
    if (!std::isfinite(lowest) || lowest >= 0) return 0;
    return -lowest;
}

bool KeyCapVisualSource::ValidateSetup(const Object*) const {
    if (!NearBodyMesh()) {
        Log::Error("[KeyCapRenderSource] Near Body MeshFilter is required.");
        return false;
    }
    if (!FarBodyMesh()) {
        Log::Error("[KeyCapRenderSource] Far Body MeshFilter is required.");
        return false;
    }
    if (!LetterMesh()) {
        Log::Error("[KeyCapRenderSource] Letter MeshFilter is required.");
        return false;
    }
    // Sharing one mesh is only a warning; the setup still counts as valid.
    if (NearBodyMesh() == FarBodyMesh())
        Log::Warning(
            "[KeyCapRenderSource] Near Body and Far Body use the same mesh, so the Mid LOD will not reduce "
            "triangle count.");
    return true;
}

}  // namespace clackrun
