#pragma once
// A floor key that sinks while the player touches it and clicks with the
// equipped keyboard sound. The component sits on the object with the trigger
// collider; only the cap transform moves, so the trigger and the solid floor
// under it stay put. Keycaps are pooled; a spawned one lives under its grid
// until the scene unloads.
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "library/core/RecyclableObject.h"
#include "player/IEntityEnter.h"

namespace clackrun {

class Keycap final : public RecyclableObject, public IEntityEnter, public IEntityExit {
public:
    static void Describe(Type<Keycap>& type);
    static constexpr float kPressSeconds = 0.15f;

    void OnEntityEnter(SceneObject& entity) override;
    void OnEntityExit(SceneObject& entity) override;
    // Moves the cap to that local y in kPressSeconds, linearly, from wherever it is now.
    void DoHeight(float height);
    // None leaves the renderers' materials alone.
    void SetSwitchMaterial(Material* material);
    void SetLetter(Material* letterMaterial);
    // The letter layer of the cap top, 0..25 for A..Z; -1 shows none.
    void SetLetterIndex(int letter);
    void SetColor(Color color);
    // Keys are authored static, so their colliders do not follow moves: after
    // placing a key, this puts its colliders in the world again where it is.
    void SettleColliders();

    Ref<Transform> keycap;                           // the part that moves; the collider stays put
    float defaultHeight = 0;                         // local y of the cap at rest, metres
    float pressHeight = 0;                           // local y of the cap while pressed, metres
    std::vector<Ref<MeshRenderer>> switchRenderers;  // take the slot's body material and colour
    Ref<MeshRenderer> letterRenderer;                // takes the slot's letter
    Ref<Material> switchMaterial;                    // kept for authoring; nothing reads it

private:
    Tween pressTween;
    bool reportedNoCap_ = false;
};

}  // namespace clackrun
