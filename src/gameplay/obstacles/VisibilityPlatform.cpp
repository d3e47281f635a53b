/*
 * Runs a platform through Ready, FadingOut, Hidden and FadingIn on game time. A player entering
 * the trigger zone moves it out of Ready, and OnFrame then drives the remaining steps from
 * stateTime. EnterState zeroes that clock, so each state measures its own duration from its first
 * frame. The Complete methods set the final look and colliders before switching state, which keeps
 * a finished phase exact even when the last frame overshoots it.
 */
#include "gameplay/obstacles/VisibilityPlatform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/world_objects/WorldTriggerZone.h"

namespace clackrun {

namespace {
constexpr const char* kBaseColor = "_BaseColor";
constexpr const char* kColor = "_Color";

// Not clamped: the result passes 1 when a frame overshoots, which is what the p >= 1 tests in
// OnFrame look for. The floor on duration avoids a division by zero if the field drops to 0 during
// a fade.
float Fraction(float stateTime, float duration) {
    return stateTime / std::max(duration, 0.0001f);
}
}  // namespace

void VisibilityPlatform::Describe(Type<VisibilityPlatform>& type) {
    type.Base<Component>()
        .Field("activationZone", &VisibilityPlatform::activationZone)
        .Field("renderers", &VisibilityPlatform::renderers)
        .Field("platformColliders", &VisibilityPlatform::platformColliders)
        .Field("fadeOutDuration", &VisibilityPlatform::fadeOutDuration)
        .Field("hiddenDuration", &VisibilityPlatform::hiddenDuration)
        .Field("fadeInDuration", &VisibilityPlatform::fadeInDuration)
        .Field("state", &VisibilityPlatform::state)
        .Field("stateTime", &VisibilityPlatform::stateTime)
        .Action("ResetPlatform", &VisibilityPlatform::ResetPlatform)
        .Action("BeginFadeOut", &VisibilityPlatform::BeginFadeOut);
}

// Writes the whole Ready look, so a state or stateTime already held in the fields does not survive
// creation.
void VisibilityPlatform::OnCreate() {
    SetRenderersEnabled(true);
    SetAlpha(1);
    SetCollidersEnabled(true);
    EnterState(State::Ready);
}

void VisibilityPlatform::OnEnable() {
    WorldTriggerZone* zone = activationZone.Get();
    if (!zone) {
        Log::Error("[VisibilityPlatform] Activation Zone is required.");
        SetEnabled(false);
        return;
    }
    // Removing first keeps a single subscription, so one entry is handled once. The zone is
    // remembered separately because activationZone is a public field and may point elsewhere by
    // the time OnDisable has to unsubscribe.
    zone->PlayerEntered.Remove(*this, &VisibilityPlatform::HandlePlayerEntered);
    zone->PlayerEntered.Add(*this, &VisibilityPlatform::HandlePlayerEntered);
    subscribedZone = zone;
}

void VisibilityPlatform::OnDisable() {
    if (WorldTriggerZone* zone = subscribedZone.Get())
        zone->PlayerEntered.Remove(*this, &VisibilityPlatform::HandlePlayerEntered);
    subscribedZone = nullptr;
}

void VisibilityPlatform::EnterState(State next) {
    state = next;
    stateTime = 0;
}

// Entries in any state but Ready are dropped, so stepping on again during a fade does not restart
// it.
void VisibilityPlatform::HandlePlayerEntered(Transform&) {
    if (state == State::Ready) BeginFadeOut();
}

void VisibilityPlatform::BeginFadeOut() {
    // A zero or negative duration goes to Hidden within this call, with no fading frame in
    // between.
    if (fadeOutDuration <= 0) {
        CompleteFadeOut();
    } else {
        EnterState(State::FadingOut);
    }
}

void VisibilityPlatform::CompleteFadeOut() {
    SetAlpha(0);
    SetRenderersEnabled(false);
    SetCollidersEnabled(false);
    EnterState(State::Hidden);
}

// Renderers come back at alpha 0 while the colliders stay off; CompleteFadeIn turns those on.
void VisibilityPlatform::BeginFadeIn() {
    SetRenderersEnabled(true);
    SetAlpha(0);
    if (fadeInDuration <= 0) {
        CompleteFadeIn();
    } else {
        EnterState(State::FadingIn);
    }
}

void VisibilityPlatform::CompleteFadeIn() {
    SetAlpha(1);
    SetCollidersEnabled(true);
    // Ready has to be set before the zone forgets its player, because HandlePlayerEntered ignores
    // an entry reported in another state.
    EnterState(State::Ready);
    // A player still standing there is reported again and starts the next round.
    ClearZonePlayer();
}

void VisibilityPlatform::ResetPlatform() {
    SetRenderersEnabled(true);
    SetAlpha(1);
    SetCollidersEnabled(true);
    EnterState(State::Ready);
    ClearZonePlayer();
}

void VisibilityPlatform::ClearZonePlayer() {
    if (WorldTriggerZone* zone = activationZone.Get()) zone->ClearCurrentPlayer();
}

void VisibilityPlatform::OnFrame() {
    // At most one state change is driven by the clock per frame, and time left over is discarded
    // by EnterState rather than carried into the next state.
    stateTime += Time::Delta();
    switch (state) {
        case State::FadingOut: {
            float p = Fraction(stateTime, fadeOutDuration);
            // With a 0.75 s fade, 0.3 s gives p = 0.4 and alpha 0.6. At 0.9 s p is 1.2, and
            // SetAlpha clamps the resulting -0.2 to 0.
            SetAlpha(1 - p);
            if (p >= 1) CompleteFadeOut();
            break;
        }
        case State::Hidden:
            if (stateTime >= hiddenDuration) BeginFadeIn();
            break;
        case State::FadingIn: {
            float p = Fraction(stateTime, fadeInDuration);
            SetAlpha(p);
            if (p >= 1) CompleteFadeIn();
            break;
        }
        case State::Ready:
            break;
    }
}

// Only alpha is replaced: red, green and blue are read again from the material on each call, so
// repeated fades do not drift. Without a material, or without a stored colour under the chosen
// name, the base is white. Empty renderer references are skipped.
void VisibilityPlatform::SetAlpha(float value) {
    alpha = std::clamp(value, 0.0f, 1.0f);
    for (Ref<MeshRenderer>& r : renderers) {
        MeshRenderer* renderer = r.Get();
        if (!renderer) continue;
        glm::vec4 base(1);
        const char* property = kColor;
        if (Material* material = renderer->material.Get()) {
            material->Prepare();
            // The override must use the colour name this material has, so _BaseColor wins when
            // present and _Color is the fallback.
            if (material->HasProperty(kBaseColor)) property = kBaseColor;
            auto it = material->properties.vectors.find(property);
            if (it != material->properties.vectors.end()) base = it->second;
        }
        renderer->Properties().SetColor(property, glm::vec4(base.r, base.g, base.b, alpha));
        renderer->ApplyOverrides();
    }
}

void VisibilityPlatform::SetRenderersEnabled(bool enabled) {
    for (Ref<MeshRenderer>& r : renderers) {
        if (MeshRenderer* renderer = r.Get()) renderer->SetEnabled(enabled);
    }
}

void VisibilityPlatform::SetCollidersEnabled(bool enabled) {
    for (Ref<Collider>& c : platformColliders) {
        if (Collider* collider = c.Get()) collider->SetEnabled(enabled);
    }
}

}  // namespace clackrun
