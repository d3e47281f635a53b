/*
 * Follows one finger from touch-down to release and raises OnChangeInput with its movement in each
 * frame it moves. OnPointerDown picks the finger and the starting position, and OnFrame measures
 * from there. The various release paths just clear isTouched, which stops the reports.
 */
#include "camera/UITouchPanel.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void UITouchPanel::Describe(Type<UITouchPanel>& type) {
    type.Base<Component>()
        .Field("isTouched", &UITouchPanel::isTouched)
        .Field("touchedFingerID", &UITouchPanel::touchedFingerID);
}

void UITouchPanel::OnPointerDown(PointerEventData& data) {
    resetTouch = true;
    isTouched = true;
    const Input& input = Input::Current();
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        // The pointer event is matched to a touch by position: of two touches begun 8 and 300
        // pixels away, the one at 8 is taken.
        if (touch.phase == TouchPhase::Began && glm::distance(touch.position, data.position) < 20) {
            touchedFingerID = touch.fingerId;  // the last such touch wins
            Log::Info("Touched id: {}", touch.fingerId);
        }
    }
    // Read after the id is chosen, so the first difference is measured from this finger and not
    // from an earlier one.
    lastTouchPosition = GetFingerPosition(touchedFingerID);
}

glm::vec3 UITouchPanel::GetFingerPosition(int fingerId) const {
    const Touch* touch = Input::Current().FindTouch(fingerId);
    // A lifted or unknown finger reads as not having moved, so OnFrame reports nothing for it.
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return lastTouchPosition;
    return {touch->position.x, touch->position.y, 0};
}

void UITouchPanel::OnFrame() {
    if (!isTouched) return;
    glm::vec3 p = GetFingerPosition(touchedFingerID);
    glm::vec3 delta = p - lastTouchPosition;
    if (glm::dot(delta, delta) == 0) return;
    // Updated even when the movement is dropped. Down at x 100, a move to 104 is swallowed, and a
    // move on to 110 reports 6, not 10.
    lastTouchPosition = p;
    if (resetTouch) {
        resetTouch = false;  // the first movement after a touch-down never turns the camera
        return;
    }
    OnChangeInput.Raise(glm::vec2(delta.x, delta.y));
}

void UITouchPanel::OnDisable() {
    // The routine dies with deactivation; a plain disable releases shortly after.
    if (Owner().ActiveInHierarchy()) {
        StartRoutine(ReleaseLater());
    } else {
        isTouched = false;
    }
}

Routine UITouchPanel::ReleaseLater() {
    co_await Wait::RealSeconds(0.1f);
    isTouched = false;
}

}  // namespace clackrun
