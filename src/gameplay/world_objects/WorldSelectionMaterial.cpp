/*
 * Chooses a material for each state and passes it to Apply, the one place where the renderer is
 * changed. OnCreate fills in the renderer and default material that the fallbacks rely on.
 */
#include "WorldSelectionMaterial.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void WorldSelectionMaterial::Describe(Type<WorldSelectionMaterial>& type) {
    type.Base<Component>()
        .Field("targetRenderer", &WorldSelectionMaterial::targetRenderer)
        .Field("materialSlotIndex", &WorldSelectionMaterial::materialSlotIndex)
        .Field("defaultMaterial", &WorldSelectionMaterial::defaultMaterial)
        .Field("lockedMaterial", &WorldSelectionMaterial::lockedMaterial)
        .Field("availableMaterial", &WorldSelectionMaterial::availableMaterial)
        .Field("selectedMaterial", &WorldSelectionMaterial::selectedMaterial)
        .Action("ApplyLocked", &WorldSelectionMaterial::ApplyLocked)
        .Action("ApplyAvailable", &WorldSelectionMaterial::ApplyAvailable)
        .Action("ApplySelected", &WorldSelectionMaterial::ApplySelected);
}

void WorldSelectionMaterial::OnCreate() {
    // The renderer must be resolved first, because the default material is read from it.
    if (!targetRenderer) targetRenderer = Owner().GetComponent<MeshRenderer>();
    if (!defaultMaterial && targetRenderer) defaultMaterial = targetRenderer->material;
}

void WorldSelectionMaterial::Apply(Material* material) {
    MeshRenderer* renderer = targetRenderer.Get();
    // A null material means the fallback chain ended empty; the renderer then keeps its present
    // look.
    if (!renderer || !material) return;
    if (renderer->material.Get() != material) renderer->SetMaterial(material);
}

void WorldSelectionMaterial::ApplyLocked() {
    Apply(lockedMaterial ? lockedMaterial.Get() : defaultMaterial.Get());
}

void WorldSelectionMaterial::ApplyAvailable() {
    Apply(availableMaterial ? availableMaterial.Get() : defaultMaterial.Get());
}

void WorldSelectionMaterial::ApplySelected() {
    // Going through ApplyAvailable, not straight to the default, lets an object with no selected
    // look still show its available one.
    if (selectedMaterial) return Apply(selectedMaterial.Get());
    ApplyAvailable();
}

}  // namespace clackrun
