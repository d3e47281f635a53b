/*
 * Drives the press feedback from pointer events and the click sound from the button's own click
 * event. Press and release share one tween and the pressed flag, and OnDisable undoes whatever is
 * still in progress.
 */
#include "ButtonScale.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace clackrun {

void ButtonScale::Describe(Type<ButtonScale>& type) {
    type.Base<Component>()
        .Field("muteClickSound", &ButtonScale::muteClickSound)
        .Field("pressedScale", &ButtonScale::pressedScale)
        .Field("pressSeconds", &ButtonScale::pressSeconds)
        .Field("releaseSeconds", &ButtonScale::releaseSeconds);
}

void ButtonScale::OnEnable() {
    button = GetComponent<Button>();
    restingScale = GetTransform().LocalScale();
    if (button) clickListener = button->onClick.AddListener(*this, [this] { OnClick(); });
}

void ButtonScale::OnDisable() {
    if (button && clickListener) button->onClick.RemoveListener(clickListener);
    clickListener = 0;
    // A button hidden mid-press comes back at rest.
    scaleTween.Kill();
    if (pressed) GetTransform().SetLocalScale(restingScale);
    pressed = false;
}

void ButtonScale::OnPointerDown(PointerEventData&) {
    if (button && !button->IsInteractable()) return;
    // On a second press without a release the object is already shrunk; reading its scale then
    // would turn 0.9 of rest into 0.81.
    if (!pressed) restingScale = GetTransform().LocalScale();
    pressed = true;
    ScaleTo(restingScale * pressedScale, pressSeconds);
}

void ButtonScale::OnPointerUp(PointerEventData&) {
    // A press refused by a non-interactable button leaves nothing to release.
    if (!pressed) return;
    pressed = false;
    ScaleTo(restingScale, releaseSeconds);
}

void ButtonScale::OnClick() {
    if (!muteClickSound && clickSound) clickSound();
}

void ButtonScale::ScaleTo(glm::vec3 scale, float seconds) {
    // Stops the press tween before the release one starts, so the two don't both write the scale.
    scaleTween.Kill();
    scaleTween = Tweens::Scale(GetTransform(), scale, seconds).SetUpdate(true);
}

}  // namespace clackrun
