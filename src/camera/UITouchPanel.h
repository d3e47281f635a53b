#pragma once
// A screen area that turns a finger's drag into camera turns. It follows one
// finger by its id, so a thumb on the stick does not disturb it, and drops
// the first movement after a touch-down.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace clackrun {

class UITouchPanel final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(Type<UITouchPanel>& type);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData&) override { isTouched = false; }
    void OnEndInput() { isTouched = false; }
    void OnFrame() override;
    void OnFocus(bool) override { isTouched = false; }
    void OnPause(bool) override { isTouched = false; }
    void OnDisable() override;

    // Screen position (x, y, 0) of the active touch with that id, else the last one seen.
    glm::vec3 GetFingerPosition(int fingerId) const;
    glm::vec3 GetTouchedPos() const { return GetFingerPosition(touchedFingerID); }

    // The drag since the last report, pixels.
    static inline Event<glm::vec2> OnChangeInput;

    bool isTouched = false;
    glm::vec3 lastTouchPosition{0};
    bool resetTouch = false;
    int touchedFingerID = 0;

private:
    Routine ReleaseLater();
};

}  // namespace clackrun
