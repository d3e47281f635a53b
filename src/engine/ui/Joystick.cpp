/*
 * Turns one finger's press, drag and lift into a stick direction and moves the knob to match.
 * pointer_ holds the id of the owning finger, or -1 when free, and events from other fingers are
 * ignored while it is held. Press and drag both go through Follow, which writes input_ and places
 * the knob; lifting and disabling both go through Release, which clears them.
 */
#include "engine/ui/Joystick.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace clackrun {

void Joystick::Describe(Type<Joystick>& type) {
    type.Base<Component>()
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle)
        .Field("floating", &Joystick::floating)
        .Field("hideWhenReleased", &Joystick::hideWhenReleased)
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("snapX", &Joystick::snapX)
        .Field("snapY", &Joystick::snapY);
}

void Joystick::OnCreate() {
    EnsureRect(Owner());
    if (hideWhenReleased && background) background->Owner().SetActive(false);
}

// Snapping is applied on reading, so input_ keeps the analogue value and the snap flags can change
// while the stick is held.
glm::vec2 Joystick::Input() const {
    glm::vec2 v = input_;
    if (snapX) v.x = Snap(v.x);
    if (snapY) v.y = Snap(v.y);
    return v;
}

float Joystick::Snap(float value) const {
    if (std::abs(value) <= deadZone) return 0;
    return value > 0 ? 1.0f : -1.0f;
}

void Joystick::OnInitializePotentialDrag(PointerEventData& data) {
    // Drags start at once; a threshold would swallow the first small movements.
    data.useDragThreshold = false;
}

void Joystick::OnPointerDown(PointerEventData& data) {
    if (pointer_ >= 0 && pointer_ != data.pointerId) return;  // another finger holds it
    pointer_ = data.pointerId;
    if (RectTransform* base = background.Get()) {
        if (floating) {
            if (RectTransform* parent = base->ParentRect()) {
                // The base must move before Follow runs, since Follow measures the finger from the
                // base's centre.
                base->SetAnchoredPosition(base->AnchoredPositionAt(parent->ScreenToLocal(data.position)));
            }
        }
        base->Owner().SetActive(true);
    }
    onPointerDown.Raise();
    Follow(data);
}

void Joystick::OnDrag(PointerEventData& data) {
    if (data.pointerId != pointer_) return;
    Follow(data);
    onDrag.Raise();
}

void Joystick::OnPointerUp(PointerEventData& data) {
    if (data.pointerId != pointer_) return;
    // Released before the event is raised, so listeners already see IsHeld() false and a zero
    // Input().
    Release();
    onPointerUp.Raise();
}

void Joystick::OnDisable() {
    Release();
}

void Joystick::Release() {
    pointer_ = -1;
    input_ = glm::vec2(0);
    if (RectTransform* knob = handle.Get()) knob->SetAnchoredPosition(glm::vec2(0));
    if (RectTransform* base = background.Get(); base && hideWhenReleased) base->Owner().SetActive(false);
}

void Joystick::Follow(const PointerEventData& data) {
    RectTransform* base = background.Get();
    if (!base) base = &EnsureRect(Owner());
    // Measured from the base's centre, in its own units.
    UiRect r = base->LocalRect();
    glm::vec2 center = r.Center();
    // The floor keeps the division below finite when the base has no size.
    float radius = std::max(1e-3f, std::min(r.size.x, r.size.y) * 0.5f);
    glm::vec2 v = (base->ScreenToLocal(data.position) - center) / radius;
    float length = glm::length(v);
    if (length > 1) {
        v /= length;
        length = 1;
    }
    // With radius 50 and the finger 100 units to the right, v goes from (2, 0) to (1, 0) and the
    // knob sits at 50 times handleRange. Inside the dead zone only the output is zeroed; the knob
    // still follows.
    input_ = length < deadZone ? glm::vec2(0) : v;
    if (RectTransform* knob = handle.Get()) knob->SetAnchoredPosition(v * radius * handleRange);
}

}  // namespace clackrun
