/*
 * Drives a pulse from one phase counter that grows each frame by the frame time over the current
 * interval. Starting captures the element's scale, group alpha and graphic colours; every pulse
 * value is then computed from that captured look, not from what is on screen, so the factors do
 * not pile up. OnFrame feeds Tick, Tick turns time into a blink strength of 0 to 1, and ApplyBlink
 * spreads it over alpha and scale. Stopping or finishing writes the captured look back when
 * restoreWhenFinished is set.
 */
#include "ButtonUrgencyBlink.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace clackrun {

void ButtonUrgencyBlink::Describe(Type<ButtonUrgencyBlink>& type) {
    using B = ButtonUrgencyBlink;
    type.Base<Component>()
        .Field("targetRoot", &B::targetRoot)
        .Field("targetCanvasGroup", &B::targetCanvasGroup)
        .Field("targetGraphics", &B::targetGraphics)
        .Field("autoCollectChildGraphics", &B::autoCollectChildGraphics)
        .Field("playOnEnable", &B::playOnEnable)
        .Field("restartOnEnable", &B::restartOnEnable)
        .Field("useUnscaledTime", &B::useUnscaledTime)
        .Field("duration", &B::duration)
        .Field("loop", &B::loop)
        .Field("restoreWhenFinished", &B::restoreWhenFinished)
        .Field("startBlinkInterval", &B::startBlinkInterval)
        .Field("endBlinkInterval", &B::endBlinkInterval)
        .Field("speedCurve", &B::speedCurve)
        .Field("animateAlpha", &B::animateAlpha)
        .Field("minAlpha", &B::minAlpha)
        .Field("maxAlpha", &B::maxAlpha)
        .Field("animateScale", &B::animateScale)
        .Field("minScale", &B::minScale)
        .Field("maxScale", &B::maxScale)
        .RuntimeField("debugElapsed", &B::debugElapsed)
        .RuntimeField("debugCurrentInterval", &B::debugCurrentInterval);
}

void ButtonUrgencyBlink::OnCreate() {
    CacheReferences();
    RestoreVisuals();
}

void ButtonUrgencyBlink::OnEnable() {
    CacheReferences();
    if (!playOnEnable) return;
    if (restartOnEnable) {
        Restart();
    } else {
        Play();
    }
}

void ButtonUrgencyBlink::OnDisable() {
    Stop();
}

void ButtonUrgencyBlink::OnFrame() {
    if (isPlaying) Tick(GetDeltaTime());
}

float ButtonUrgencyBlink::GetDeltaTime() const {
    return useUnscaledTime ? Time::RealDelta() : Time::Delta();
}

// Takes the look at the moment of the call as the base for later pulses and for the restore.
// Without a target root the scale base is 1, and without a canvas group the alpha base is 1.
void ButtonUrgencyBlink::CacheReferences() {
    if (!targetRoot) targetRoot = GetComponent<RectTransform>();
    // Collects only into an empty list, so graphics assigned by hand are kept and a second call
    // adds no duplicates.
    if (autoCollectChildGraphics && targetGraphics.empty()) {
        for (Graphic* g : Owner().GetComponentsInChildren<Graphic>(true)) targetGraphics.emplace_back(g);
    }
    initialScale = targetRoot ? targetRoot->GetTransform().LocalScale() : glm::vec3(1);
    initialCanvasGroupAlpha = targetCanvasGroup ? targetCanvasGroup->Alpha() : 1.0f;
    cachedGraphicStates.clear();
    for (const Ref<Graphic>& g : targetGraphics) {
        if (g) cachedGraphicStates.push_back({g, g->Color()});
    }
    cached = true;
}

void ButtonUrgencyBlink::RestoreVisuals() {
    if (!cached) CacheReferences();
    if (targetRoot) targetRoot->GetTransform().SetLocalScale(initialScale);
    if (targetCanvasGroup) targetCanvasGroup->SetAlpha(initialCanvasGroupAlpha);
    for (const GraphicState& state : cachedGraphicStates) {
        if (state.Graphic) state.Graphic->SetColor(state.Color);
    }
}

void ButtonUrgencyBlink::Play() {
    CacheReferences();
    isPlaying = true;
}

void ButtonUrgencyBlink::Restart() {
    CacheReferences();
    elapsed = 0;
    phase = 0;
    isPlaying = true;
    // Starts at full strength, so the button shows its maximum alpha and scale before the first
    // tick.
    ApplyBlink(1);
}

void ButtonUrgencyBlink::Stop() {
    // Once a look has been captured, stopping an idle pulse still goes on and writes that look
    // back.
    if (!isPlaying && !cached) return;
    isPlaying = false;
    if (restoreWhenFinished) RestoreVisuals();
}

float ButtonUrgencyBlink::GetDurationProgress() const {
    // Also avoids dividing by zero. The speed curve is then read at its end from the first tick,
    // and Tick never finishes the pulse by itself.
    if (duration <= 0) return 1;
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}

void ButtonUrgencyBlink::Tick(float deltaTime) {
    elapsed += deltaTime;
    float p = GetDurationProgress();
    float s = std::clamp(speedCurve.Evaluate(p), 0.0f, 1.0f);
    // With the default intervals a curve value of 0.5 gives 0.34 - 0.27 * 0.5 = 0.205 seconds a
    // pulse.
    float interval = startBlinkInterval + (endBlinkInterval - startBlinkInterval) * s;
    // Adding up shares of a pulse keeps the phase continuous while the interval shrinks; elapsed /
    // interval would jump with each change. A zero or negative interval freezes the phase.
    if (interval > 0) phase += deltaTime / interval;
    debugElapsed = elapsed;
    debugCurrentInterval = interval;
    float w = std::clamp(0.5f + 0.5f * std::sin(2 * 3.14159265f * phase), 0.0f, 1.0f);
    // Smoothstep makes the pulse linger at both limits. Phase 0 gives 0.5, phase 0.25 gives 1 and
    // phase 0.75 gives 0.
    ApplyBlink(w * w * (3 - 2 * w));
    if (duration > 0 && elapsed >= duration) {
        if (loop) {
            elapsed = 0;
            phase = 0;
        } else {
            isPlaying = false;
            if (restoreWhenFinished) RestoreVisuals();
        }
    }
}

void ButtonUrgencyBlink::ApplyBlink(float blink) {
    float b = std::clamp(blink, 0.0f, 1.0f);
    if (animateAlpha) ApplyAlpha(minAlpha + (maxAlpha - minAlpha) * b);
    if (animateScale && targetRoot) {
        // With the default limits a strength of 0.5 scales the captured size by 1.04.
        targetRoot->GetTransform().SetLocalScale(initialScale * (minScale + (maxScale - minScale) * b));
    }
}

void ButtonUrgencyBlink::ApplyAlpha(float alphaFactor) {
    // A canvas group replaces the per-graphic route entirely, since it fades its children
    // together; doing both would apply the factor twice.
    if (targetCanvasGroup) {
        targetCanvasGroup->SetAlpha(initialCanvasGroupAlpha * alphaFactor);
        return;
    }
    for (const GraphicState& state : cachedGraphicStates) {
        if (!state.Graphic) continue;
        glm::vec4 c = state.Color;
        // Only alpha changes. A captured alpha of 0.8 with factor 0.45 becomes 0.36.
        c.a *= alphaFactor;
        state.Graphic->SetColor(c);
    }
}

}  // namespace clackrun
