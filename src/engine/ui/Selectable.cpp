/*
 * Gives controls their pressed and disabled look, and builds buttons and sliders on it. Pointer
 * events record which pointer holds the control, and UpdateVisual derives tint or scale from that
 * and from IsInteractable, so code that changes either must call it afterwards. Enabled controls
 * are kept in all_. A button passes clicks to onClick; a slider turns the pointer's place into a
 * value, and the value into anchors for its fill and handle.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace clackrun {

void Selectable::Describe(Type<Selectable>& type) {
    type.Base<Component>()
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("pressedScale", &Selectable::pressedScale);
}

Selectable::~Selectable() {
    // Leaves no dangling pointer in all_ if the object goes without OnDisable; erasing an absent
    // entry does nothing.
    std::erase(all_, this);
}

bool Selectable::IsInteractable() const {
    // Both the control's own flag and its canvas group must allow it; evaluated on each call, so a
    // group change counts at once.
    return interactable && CanvasGroup::Of(Owner()).interactable;
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    UpdateVisual();
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return Owner().GetComponent<Graphic>();
}

void Selectable::UpdateVisual() {
    bool live = IsInteractable();
    bool pressed = live && IsPressed();
    if (transition == SelectableTransition::ColorTint) {
        // Disabled wins over pressed: a control turned off while held shows disabledColor.
        if (Graphic* g = Target()) g->tint = !live ? disabledColor : pressed ? pressedColor : normalColor;
    }
    if (transition == SelectableTransition::Scale) {
        Transform& t = GetTransform();
        // scaled_ lets the resting scale be taken once per press. Without it, a second update
        // while held would shrink the shrunken scale: 0.9, then 0.81, and the release would
        // restore the wrong size.
        if (pressed && !scaled_) {
            restingScale_ = t.LocalScale();
            t.SetLocalScale(restingScale_ * pressedScale);
            scaled_ = true;
        } else if (!pressed && scaled_) {
            t.SetLocalScale(restingScale_);
            scaled_ = false;
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable()) return;
    // The latest pointer down takes over; the up of an earlier one is then ignored.
    pressedBy_ = data.pointerId;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Does not ask IsInteractable, so a control disabled during a press still lets go.
    if (data.pointerId != pressedBy_) return;
    pressedBy_ = -1;
    UpdateVisual();
}

void Selectable::OnEnable() {
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
    UpdateVisual();
}

void Selectable::OnDisable() {
    // Cleared before UpdateVisual, which then restores the resting scale; in the other order the
    // control would stay shrunk.
    pressedBy_ = -1;
    UpdateVisual();
    std::erase(all_, this);
}

void Button::Describe(Type<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::onClick).Action("Press", &Button::Press);
}

void Button::OnPointerClick(PointerEventData& data) {
    Press();
}

void Button::Press() {
    // Checked here and not in OnPointerClick, because Press is also registered as an action and
    // can be called directly.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Slider::Describe(Type<Slider>& type) {
    type.Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger, for a slider that runs
    // downwards.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value;
    value = v;
    // Runs even for an unchanged value, since the range may have changed; the event comes last, so
    // its handlers find the new value and anchors in place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, a value of 2.5
    // gives 0.75.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 lo(0), hi(1);
        if (reverse) {
            // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; across the axis it spans
            // its whole parent.
            lo[axis] = 1 - t;
        } else {
            hi[axis] = t;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo(0), hi(1);
        // Equal anchors pin the handle to a point on the axis, so its length there comes from its
        // own size delta.
        lo[axis] = hi[axis] = reverse ? 1 - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::FromPointer(const PointerEventData& data) {
    // Measured over the fill's parent (the fill area), or the slider itself.
    RectTransform* area = nullptr;
    // UpdateVisuals sets the fill's anchors as fractions of this parent, so measuring over it
    // keeps the fill's end under the pointer.
    if (RectTransform* fill = fillRect.Get()) area = fill->ParentRect();
    if (!area) area = &EnsureRect(Owner());
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    UiRect r = area->LocalRect();
    if (r.size[axis] <= 0) return;
    // In an area 200 wide with a centred pivot, r.min is -100; a pointer at 50 gives 150 / 200 =
    // 0.75, or 0.25 after the flip for RightToLeft.
    float t = (area->ScreenToLocal(data.position)[axis] - r.min[axis]) / r.size[axis];
    t = std::clamp(t, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The value jumps to the pressed spot at once, before any drag.
    if (IsInteractable()) FromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) FromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Applies a value written straight to the field, without raising onValueChanged.
    UpdateVisuals();
}

}  // namespace clackrun
