#pragma once
// Swaps a renderer's material between a locked, an available and a selected
// look; a missing look falls back (selected -> available -> default, locked
// -> default). The default is the renderer's material when first seen.
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace clackrun {

class WorldSelectionMaterial final : public Component {
public:
    static void Describe(Type<WorldSelectionMaterial>& type);

    void Apply(Material* material);
    void ApplyDefault() { Apply(defaultMaterial.Get()); }
    void ApplyLocked();
    void ApplyAvailable();
    void ApplySelected();

    void OnCreate() override;

    Ref<MeshRenderer> targetRenderer;  // the one on this object when unset
    int materialSlotIndex = 0;         // our renderers have one slot; kept for authored data
    Ref<Material> defaultMaterial;
    Ref<Material> lockedMaterial;
    Ref<Material> availableMaterial;
    Ref<Material> selectedMaterial;
};

}  // namespace clackrun
