#pragma once
// An on-screen stick. Put it on a touch area (a graphic that takes hits); when
// floating, the stick's background jumps to where the finger goes down. The
// knob follows the finger, clamped to the background's radius, and Input() reads
// -1..1 per axis, zero inside the dead zone. The finger that pressed owns it
// until it lifts.
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace clackrun {

class Joystick final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IDragHandler,
                       public IInitializePotentialDragHandler {
public:
    static void Describe(Type<Joystick>& type);

    // The stick's direction, each axis in -1..1, length at most 1.
    glm::vec2 Input() const;
    bool IsHeld() const { return pointer_ >= 0; }
    // Puts the knob back and the output to zero, hiding the stick if asked.
    void Release();
    // The sign of an axis once it leaves the dead zone: for four-way or
    // two-way sticks.
    float Snap(float value) const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnCreate() override;
    void OnDisable() override;

    Ref<RectTransform> background;  // the stick's base; its half width is the radius
    Ref<RectTransform> handle;      // the knob, a child of the background
    bool floating = true;           // the base jumps to the touch
    bool hideWhenReleased = true;   // the base shows only while held
    float handleRange = 1;          // knob travel, in base radii
    float deadZone = 0.1f;          // output below this length reads zero
    bool snapX = false;
    bool snapY = false;
    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> onDrag;

private:
    void Follow(const PointerEventData& data);

    glm::vec2 input_{0};
    int pointer_ = -1;
};

}  // namespace clackrun
