#pragma once
// A viewport over a larger content rectangle, moved by dragging. After release
// the content keeps its speed and slows down (inertia); past an edge it either
// stops (Clamped) or stretches and springs back (Elastic). Buttons inside still
// take taps: a drag past the event system's threshold cancels their click.
// Time is real time, so lists scroll while the game is paused.
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace clackrun {

enum class ScrollMovement : uint8_t { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    static void Describe(Type<ScrollRect>& type);

    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0); }
    bool IsDragging() const { return dragging_; }
    // 0..1 per axis: 0 shows the left or bottom end, 1 the right or top end.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    void SetVerticalNormalizedPosition(float y);
    void SetHorizontalNormalizedPosition(float x);
    // The viewport: the field, else this object's rectangle.
    RectTransform* Viewport() const;
    // Advances inertia and springs by dt real seconds; the late frame calls it.
    void Tick(float dt);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data, glm::vec2 delta) override;
    void OnLateFrame() override;
    void OnDisable() override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // speed kept after one second
    float scrollSensitivity = 30;     // canvas units per wheel line
    Event<glm::vec2> onValueChanged;

private:
    // How far the content must move to sit inside the viewport, if moved by delta.
    glm::vec2 Offset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    glm::vec2 LocalPointer(const PointerEventData& data) const;

    glm::vec2 velocity_{0};  // canvas units per second
    bool dragging_ = false;
    int dragPointer_ = -1;
    glm::vec2 pointerStart_{0};
    glm::vec2 contentStart_{0};
    glm::vec2 prevPosition_{0};
    glm::vec2 springSpeed_{0};
};

}  // namespace clackrun
