/*
 * Runs a timed fill as a single routine and reports its end through a callback. Play replaces any
 * running fill, the routine pushes each frame's share through SetProgress, and SetProgress alone
 * writes the image. The routine handle doubles as the "is filling" state, so every way out of a
 * fill has to clear it.
 */
#include "ButtonFillEffectQZL.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace clackrun {

void ButtonFillEffectQZL::Describe(Type<ButtonFillEffectQZL>& type) {
    using B = ButtonFillEffectQZL;
    type.Base<Component>()
        .Field("fillImage", &B::fillImage)
        .Field("fillSeconds", &B::fillSeconds)
        .Field("hideWhenEmpty", &B::hideWhenEmpty)
        .Field("fillDirection", &B::fillDirection);
}

void ButtonFillEffectQZL::OnCreate() {
    if (!fillImage) return;
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillOrigin = static_cast<int>(fillDirection);
    fillImage->raycastTarget = false;
}

void ButtonFillEffectQZL::OnEnable() {
    SetProgress(0);
}

void ButtonFillEffectQZL::OnDisable() {
    StopFill(false);
}

void ButtonFillEffectQZL::Play(std::function<void()> completed) {
    // No clearing is needed here because Fill itself begins by emptying the image.
    StopFill(false);
    fillRoutine = StartRoutine(Fill(std::move(completed)));
}

void ButtonFillEffectQZL::StopFill(bool clear) {
    if (fillRoutine) StopRoutine(fillRoutine);
    fillRoutine.Reset();
    if (clear) SetProgress(0);
}

void ButtonFillEffectQZL::SetProgress(float value) {
    progress = std::clamp(value, 0.0f, 1.0f);
    if (!fillImage) return;
    fillImage->SetFillAmount(progress);
    // The image's whole object is switched, with a small margin at both ends: 0.0005 counts as
    // empty and 0.9995 as full.
    if (hideWhenEmpty) fillImage->Owner().SetActive(progress > 0.001f && progress < 0.999f);
}

Routine ButtonFillEffectQZL::Fill(std::function<void()> completed) {
    SetProgress(0);
    float elapsed = 0;
    while (elapsed < fillSeconds) {
        elapsed += Time::RealDelta();
        // With fillSeconds 5, 2.5 seconds elapsed gives 0.5. A duration of 0 or less skips the
        // loop and completes without filling.
        SetProgress(fillSeconds > 0 ? elapsed / fillSeconds : 1);
        co_await Wait::NextFrame();
    }
    // Cleared before the callback, so completed sees IsFilling as false and may call Play again
    // without its new handle being wiped afterwards.
    fillRoutine.Reset();
    SetProgress(0);
    if (completed) completed();
}

}  // namespace clackrun
