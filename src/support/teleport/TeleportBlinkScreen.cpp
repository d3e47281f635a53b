/*
 * Runs a hold and then a fade as a routine over the canvas group's alpha, with the two callbacks
 * it owes kept beside it as pending members. Showing, hiding and starting a fade first go through
 * CutOffFade, which stops the running routine and pays those callbacks. FadeOutAfterTeleport does
 * not turn the screen black itself: it holds and fades whatever alpha is present, so
 * ShowBlackImmediately has to come before it.
 */
#include "TeleportBlinkScreen.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace clackrun {

void TeleportBlinkScreen::Describe(Type<TeleportBlinkScreen>& type) {
    using B = TeleportBlinkScreen;
    type.Base<Component>()
        .Field("canvasGroup", &B::canvasGroup)
        .Field("fadeImage", &B::fadeImage)
        .Field("blackAlpha", &B::blackAlpha)
        .Field("blackHoldSeconds", &B::blackHoldSeconds)
        .Field("fadeOutSeconds", &B::fadeOutSeconds)
        .Field("useUnscaledTime", &B::useUnscaledTime)
        .Field("blockRaycastsWhileBlack", &B::blockRaycastsWhileBlack)
        .Field("blinkColor", &B::blinkColor)
        .Field("hideOnAwake", &B::hideOnAwake)
        .Action("Resolve References", &B::ResolveReferences)
        .Action("HideImmediately", &B::HideImmediately);
}

void TeleportBlinkScreen::OnCreate() {
    ResolveReferences();
    if (hideOnAwake) {
        SetAlpha(0);
        SetBlocking(false);
    }
}

void TeleportBlinkScreen::OnDisable() {
    // The fade dies with the object; the teleport waiting on it must still end.
    if (fadeRoutine || pendingBeforeFadeOut || pendingCompleted) {
        CutOffFade();
        SetAlpha(0);
        SetBlocking(false);
    }
}

void TeleportBlinkScreen::OnDestroy() {
    CutOffFade();
}

void TeleportBlinkScreen::ResolveReferences() {
    if (!canvasGroup) {
        canvasGroup = GetComponent<CanvasGroup>();
        // A missing group is added because alpha and blocking are applied only through it; a
        // missing image merely skips the tint.
        if (!canvasGroup) canvasGroup = &Owner().AddComponent<CanvasGroup>();
    }
    if (!fadeImage) fadeImage = GetComponent<Image>();
    if (fadeImage) fadeImage->SetColor(blinkColor);
}

float TeleportBlinkScreen::Alpha() const {
    return canvasGroup ? canvasGroup->Alpha() : 0.0f;
}

void TeleportBlinkScreen::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void TeleportBlinkScreen::SetBlocking(bool blocking) {
    if (!canvasGroup) return;
    canvasGroup->blocksRaycasts = blocking;
    // The overlay may block input to what lies beneath it, but its own controls never take any.
    canvasGroup->interactable = false;
}

void TeleportBlinkScreen::ShowBlackImmediately() {
    CutOffFade();
    if (fadeImage) fadeImage->SetColor(blinkColor);
    // The overlay has to be active by the time the fade is requested, or FadeOutAfterTeleport
    // takes its immediate path and skips the hold and fade.
    Owner().SetActive(true);
    SetAlpha(blackAlpha);
    SetBlocking(blockRaycastsWhileBlack);
}

void TeleportBlinkScreen::FadeOutAfterTeleport() {
    FadeOutAfterTeleport(blackHoldSeconds, fadeOutSeconds, nullptr, nullptr);
}

void TeleportBlinkScreen::FadeOutAfterTeleport(std::function<void()> completed) {
    FadeOutAfterTeleport(blackHoldSeconds, fadeOutSeconds, nullptr, std::move(completed));
}

void TeleportBlinkScreen::FadeOutAfterTeleport(float holdSeconds, float fadeSeconds, std::function<void()> completed) {
    FadeOutAfterTeleport(holdSeconds, fadeSeconds, nullptr, std::move(completed));
}

void TeleportBlinkScreen::FadeOutAfterTeleport(float holdSeconds, float fadeSeconds,
                                               std::function<void()> beforeFadeOut, std::function<void()> completed) {
    // This must come before the new callbacks are stored, or they would overwrite those the
    // previous fade still owes.
    CutOffFade();
    pendingBeforeFadeOut = std::move(beforeFadeOut);
    pendingCompleted = std::move(completed);
    if (!Owner().ActiveInHierarchy() || IsDestroying()) {
        // Nothing would ever resume the fade.
        SetAlpha(0);
        SetBlocking(false);
        RunBeforeFadeOut();
        RunCompleted();
        return;
    }
    // Negative times become zero: a zero hold goes straight to the fade, and a zero fade goes
    // straight to clear.
    fadeRoutine = StartRoutine(FadeOutRoutine(std::max(0.0f, holdSeconds), std::max(0.0f, fadeSeconds)));
}

void TeleportBlinkScreen::HideImmediately() {
    CutOffFade();
    SetAlpha(0);
    SetBlocking(false);
}

void TeleportBlinkScreen::CutOffFade() {
    if (fadeRoutine) StopRoutine(fadeRoutine);
    // The handle is cleared before the callbacks run, so IsFading already answers false inside
    // them.
    fadeRoutine.Reset();
    RunBeforeFadeOut();
    RunCompleted();
}

void TeleportBlinkScreen::RunBeforeFadeOut() {
    if (!pendingBeforeFadeOut) return;
    // The callback is moved out and the member emptied before the call, so a callback that comes
    // back into this class cannot be run a second time.
    auto callback = std::move(pendingBeforeFadeOut);
    pendingBeforeFadeOut = nullptr;
    callback();
}

void TeleportBlinkScreen::RunCompleted() {
    if (!pendingCompleted) return;
    auto callback = std::move(pendingCompleted);
    pendingCompleted = nullptr;
    callback();
}

Routine TeleportBlinkScreen::FadeOutRoutine(float holdSeconds, float fadeSeconds) {
    if (holdSeconds > 0) {
        if (useUnscaledTime) {
            co_await Wait::RealSeconds(holdSeconds);
        } else {
            co_await Wait::Seconds(holdSeconds);
        }
    }
    // Runs after the hold and before alpha first drops, so work done here is still covered by the
    // black.
    RunBeforeFadeOut();
    float startAlpha = canvasGroup ? canvasGroup->Alpha() : blackAlpha;
    float elapsed = 0;
    if (fadeSeconds > 0) {
        while (elapsed < fadeSeconds) {
            elapsed += useUnscaledTime ? Time::RealDelta() : Time::Delta();
            float p = std::clamp(elapsed / fadeSeconds, 0.0f, 1.0f);
            // The squared falloff clears quickly at first and gently at the end: halfway through
            // the fade, alpha is a quarter of its starting value.
            SetAlpha(startAlpha * (1 - p) * (1 - p));
            co_await Wait::NextFrame();
        }
    }
    // Also finishes the case of a zero fade time, where the loop never ran.
    SetAlpha(0);
    SetBlocking(false);
    // Dropped before the completion callback, so that if it starts another fade, CutOffFade finds
    // no handle and does not try to stop this routine from within itself.
    fadeRoutine.Reset();
    RunCompleted();
}

}  // namespace clackrun
