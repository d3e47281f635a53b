/*
 * Moves a content rectangle under a viewport by changing its anchored position. Drag events set
 * the position from where the drag began, while Tick, run each late frame, measures the drag's
 * speed and after release uses it for the glide or the spring. Offset is the shared edge test: it
 * gives the correction that brings the content back to the viewport's edges. Moves go through
 * SetContentPosition, which holds locked axes still and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

namespace {

// Past the edge the content moves less and less: a rubber band.
float Rubber(float overStretch, float viewSize) {
    // Without a view size there is nothing to divide by; OnDrag then holds the content at the
    // edge.
    if (viewSize <= 0) return 0;
    // Approaches viewSize but does not reach it: in a view of 400, a pull of 100 shows as about
    // 48.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped approach to target over about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    // Approximates exp(-x) without overshooting at large steps. From rest at 0 towards 10 with
    // smoothTime 0.1 and dt 0.05, x is 1, e about 0.37, and the result about 2.6 with a speed near
    // 74, which the caller passes back in next time.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; it then lands exactly and
    // stops, so the spring does not swing about the edge.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

}  // namespace

void ScrollRect::Describe(Type<ScrollRect>& type) {
    type.Base<Component>()
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return Owner().GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::LocalPointer(const PointerEventData& data) const {
    RectTransform* view = Viewport();
    return view ? view->ScreenToLocal(data.position) : data.position;
}

glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!view || !c) return glm::vec2(0);
    UiRect v = view->CanvasRect();
    UiRect b = c->CanvasRect();
    glm::vec2 scale = c->ParentRect() ? c->ParentRect()->Placement().scale : glm::vec2(1);
    // delta comes in the units of the content's parent, while the rectangles are in canvas units.
    // Shifting min moves the whole rectangle, as its size is stored apart.
    b.min += delta * scale;
    glm::vec2 offset(0);
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        float lo = b.min[a], hi = b.Max()[a];
        // Content smaller than the view counts as view-sized about its pivot.
        if (hi - lo < v.size[a]) {
            // In a view of 400, content of 300 with pivot 1 gets all 100 added at its low end, so
            // it is held by its top edge instead of counting as out of bounds.
            float grow = v.size[a] - (hi - lo);
            lo -= grow * c->Pivot()[a];
            hi += grow * (1 - c->Pivot()[a]);
        }
        // The content now spans at least the view, so a gap can exist at one end only. With the
        // view starting at 0 and the content at 30, the offset is -30.
        if (lo > v.min[a]) {
            offset[a] = v.min[a] - lo;
        } else if (hi < v.Max()[a]) {
            offset[a] = v.Max()[a] - hi;
        }
    }
    return offset / scale;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    glm::vec2 now = c->AnchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    // Keeps onValueChanged quiet when nothing moved, for instance when the drag ran along a locked
    // axis.
    if (position == now) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    // A press catches a gliding list, even if no drag follows.
    velocity_ = glm::vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content || !IsActiveAndEnabled()) return;
    dragging_ = true;
    dragPointer_ = data.pointerId;
    // From the press, so the content keeps under the finger across the threshold.
    RectTransform* view = Viewport();
    // Measured in the viewport's space, which stays put while the content moves under it.
    pointerStart_ = view ? view->ScreenToLocal(data.pressPosition) : data.pressPosition;
    contentStart_ = content->AnchoredPosition();
    prevPosition_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.pointerId != dragPointer_ || !content) return;
    // Computed from the start of the drag rather than summed from deltas, so edge corrections in
    // one event do not build up in the next.
    glm::vec2 position = contentStart_ + (LocalPointer(data) - pointerStart_);
    glm::vec2 offset = Offset(position - content->AnchoredPosition());
    if (movementType == ScrollMovement::Elastic) {
        RectTransform* view = Viewport();
        glm::vec2 viewSize = view ? view->LocalRect().size : glm::vec2(0);
        for (int a = 0; a < 2; ++a) {
            // Adding the offset puts the content at the edge; subtracting the damped offset lets
            // it out again by the rubber-band amount. With an offset of -100 in a view of 400 it
            // ends about 48 past the edge.
            if (offset[a] != 0) position[a] = position[a] + offset[a] - Rubber(offset[a], viewSize[a]);
        }
    } else if (movementType == ScrollMovement::Clamped) {
        position += offset;
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.pointerId != dragPointer_) return;
    dragging_ = false;
    dragPointer_ = -1;
}

void ScrollRect::OnScroll(PointerEventData& data, glm::vec2 delta) {
    if (!content) return;
    velocity_ = glm::vec2(0);
    // A positive delta.y lowers the content and so shows what is above: one line at the default
    // sensitivity moves it 30 units down. In Elastic mode the content may pass the edge here and
    // Tick springs it back.
    glm::vec2 position = content->AnchoredPosition() - glm::vec2(-delta.x, delta.y) * scrollSensitivity;
    if (movementType == ScrollMovement::Clamped) position += Offset(position - content->AnchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnLateFrame() {
    Tick(Time::RealDelta());
}

void ScrollRect::OnDisable() {
    // Later OnDrag events are ignored until a new drag begins, and enabling the object again does
    // not resume an old glide.
    dragging_ = false;
    dragPointer_ = -1;
    velocity_ = glm::vec2(0);
}

void ScrollRect::Tick(float dt) {
    RectTransform* c = content.Get();
    if (!c || dt <= 0) return;
    glm::vec2 position = c->AnchoredPosition();
    if (dragging_) {
        // The release speed: a smoothed measure of the drag.
        glm::vec2 measured = (position - prevPosition_) / dt;
        // A running average: a frame of 0.016 s counts for 16 percent, and the cap keeps frames
        // over 0.1 s from overshooting. A finger that rests before release lets the speed fade, so
        // the list does not fly off.
        velocity_ = velocity_ + (measured - velocity_) * std::min(1.0f, dt * 10);
        prevPosition_ = position;
        return;
    }
    glm::vec2 offset = Offset(glm::vec2(0));
    if (velocity_ == glm::vec2(0) && offset == glm::vec2(0)) return;
    glm::vec2 next = position;
    for (int a = 0; a < 2; ++a) {
        if (movementType == ScrollMovement::Elastic && offset[a] != 0) {
            float speed = velocity_[a];
            // The spring starts from the glide's speed, so content that runs past an edge slows
            // and returns without a jolt. It runs even with inertia off.
            next[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
            velocity_[a] = std::abs(speed) < 1 ? 0 : speed;
        } else if (inertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 is 135 after one second. Speeds under 1 are cut to 0 so the glide
            // ends.
            velocity_[a] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
            next[a] += velocity_[a] * dt;
        } else {
            velocity_[a] = 0;
        }
    }
    if (movementType == ScrollMovement::Clamped) {
        // Tests the position after the step, then stops just the axis that hit an edge; the other
        // keeps gliding.
        glm::vec2 clamp = Offset(next - position);
        for (int a = 0; a < 2; ++a) {
            if (clamp[a] != 0) velocity_[a] = 0;
        }
        next += clamp;
    }
    prevPosition_ = next;
    SetContentPosition(next);
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!view || !c) return glm::vec2(0);
    UiRect v = view->CanvasRect(), b = c->CanvasRect();
    glm::vec2 out(0);
    for (int a = 0; a < 2; ++a) {
        float room = b.size[a] - v.size[a];
        if (room <= 0) {
            out[a] = v.min[a] > b.min[a] ? 1.0f : 0.0f;
            continue;
        }
        // With content of 1000 in a view of 400 the room is 600; content starting 150 below the
        // view gives 0.25. Not clamped, so a stretched list reports values outside 0 to 1.
        out[a] = (v.min[a] - b.min[a]) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    UiRect v = view->CanvasRect(), b = c->CanvasRect();
    glm::vec2 scale = c->ParentRect() ? c->ParentRect()->Placement().scale : glm::vec2(1);
    glm::vec2 anchored = c->AnchoredPosition();
    for (int a = 0; a < 2; ++a) {
        float room = b.size[a] - v.size[a];
        if (room <= 0) continue;
        // The inverse of NormalizedPosition: with a room of 600, position 1 puts the content's low
        // end 600 below the view's, which lines up the tops.
        float wantMin = v.min[a] - position[a] * room;
        anchored[a] += (wantMin - b.min[a]) / scale[a];
    }
    bool h = horizontal, vv = vertical;
    // SetContentPosition would hold a locked axis still, so both are opened for this one call.
    horizontal = vertical = true;
    SetContentPosition(anchored);
    horizontal = h;
    vertical = vv;
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

}  // namespace clackrun
