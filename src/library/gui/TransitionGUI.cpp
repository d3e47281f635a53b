/*
 * Runs each transition as one routine that works on the shared curtain image and settings object.
 * ShowTransition stops the running routine before it starts another, so two never drive the
 * curtain together. The caller sets the callbacks on the settings object it gets back.
 */
#include "TransitionGUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenWait.h"
#include "engine/ui/UiTweens.h"

namespace clackrun {

void TransitionGUI::Describe(Type<TransitionGUI>& type) {
    type.Base<Component>()
        .Field("timeOpen", &TransitionGUI::timeOpen)
        .Field("timeWait", &TransitionGUI::timeWait)
        .Field("timeClose", &TransitionGUI::timeClose)
        .Field("curtain", &TransitionGUI::curtain);
}

void TransitionGUI::OnFirstFrame() {
    if (curtain) curtain->Owner().SetActive(false);
}

TransitionSettings& TransitionGUI::ShowTransition() {
    StopAllRoutines();
    StartRoutine(Transition());
    return settings;
}

Routine TransitionGUI::Transition() {
    if (!curtain) co_return;
    Image& image = *curtain;
    image.raycastTarget = true;  // nothing below can be tapped meanwhile
    isShowing = true;
    image.Owner().SetActive(true);
    image.SetAlpha(0);
    co_await Tweens::Fade(image, 1, timeOpen).SetEase(Ease::InOutSine).SetUpdate(true);
    settings.CallbackOpenComplete();
    co_await Wait::RealSeconds(timeWait);
    settings.CallbackClose();
    // The curtain is checked again after each wait, as it may be gone by then; the finish callback
    // still runs.
    if (curtain) curtain->raycastTarget = false;
    if (curtain) co_await Tweens::Fade(*curtain, 0, timeClose).SetEase(Ease::InOutSine).SetUpdate(true);
    if (curtain) curtain->Owner().SetActive(false);
    isShowing = false;
    settings.CallbackFinish();
}

}  // namespace clackrun
