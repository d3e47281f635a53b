/*
 * Turns the player's trigger contacts into vertical tweens of the cap and applies materials,
 * letter and colour to the key's renderers. Enter and exit both end in DoHeight, which replaces
 * the running tween, so the latest event decides where the cap goes. The setters skip empty
 * references, so a partly wired key still takes what it can.
 */
#include "keycap/spawner/Keycap.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "keycap/spawner/KeyboardSoundPlayer.h"

namespace clackrun {

void Keycap::Describe(Type<Keycap>& type) {
    type.Base<RecyclableObject>()
        .Field("keycap", &Keycap::keycap)
        .Field("defaultHeight", &Keycap::defaultHeight)
        .Field("pressHeight", &Keycap::pressHeight)
        .Field("switchRenderers", &Keycap::switchRenderers)
        .Field("letterRenderer", &Keycap::letterRenderer)
        .Field("switchMaterial", &Keycap::switchMaterial);
}

void Keycap::OnEntityEnter(SceneObject& entity) {
    if (!entity.CompareTag("Player")) return;
    // A scene without a sound player still has a floor that sinks.
    if (KeyboardSoundPlayer* sounds = KeyboardSoundPlayer::Ins()) {
        sounds->PlayTyping();
    } else {
        KeyboardSoundPlayer::ReportMissing();
    }
    DoHeight(pressHeight);
}

void Keycap::OnEntityExit(SceneObject& entity) {
    // Another object leaving must not raise a key that the player still presses.
    if (!entity.CompareTag("Player")) return;
    DoHeight(defaultHeight);
}

void Keycap::DoHeight(float height) {
    // Without this, a quick exit would leave two tweens writing the same local y. With rest 0.2
    // and press 0, leaving at y 0.1 climbs the remaining 0.1 over the full 0.15 s.
    pressTween.Kill();
    Transform* cap = keycap.Get();
    if (!cap) {
        // Each later enter or exit comes through here again, so the flag limits the error to one
        // per key.
        if (!reportedNoCap_) Log::Error("[Keycap] Keycap transform is required on '{}'.", Owner().Name());
        reportedNoCap_ = true;
        return;
    }
    pressTween = Tweens::LocalMoveY(*cap, height, kPressSeconds).SetEase(Ease::Linear);
}

void Keycap::SetSwitchMaterial(Material* material) {
    if (!material) return;
    for (Ref<MeshRenderer>& r : switchRenderers) {
        if (MeshRenderer* renderer = r.Get()) renderer->SetMaterial(material);
    }
}

void Keycap::SetLetter(Material* letterMaterial) {
    if (MeshRenderer* renderer = letterRenderer.Get(); renderer && letterMaterial)
        renderer->SetMaterial(letterMaterial);
}

void Keycap::SetLetterIndex(int letter) {
    if (MeshRenderer* renderer = letterRenderer.Get()) renderer->SetLetter(letter);
}

void Keycap::SetColor(Color color) {
    for (Ref<MeshRenderer>& r : switchRenderers) {
        if (MeshRenderer* renderer = r.Get()) renderer->SetColor(color);
    }
}

void Keycap::SettleColliders() {
    for (Collider* c : Owner().GetComponentsInChildren<Collider>(true)) c->Refresh();
}

}  // namespace clackrun
