#pragma once
// One pointer (a finger; the mouse is pointer 0) as the event system sees it,
// and the interfaces a component implements to hear about it. A pointer is
// captured by what it pressed: its up, click and drags go there wherever it moves.
#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace clackrun {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};  // screen pixels, lower-left origin
    glm::vec2 delta{0};     // since the last event of this pointer
    glm::vec2 pressPosition{0};
    Ref<SceneObject> pointerEnter;     // the object under the pointer now
    Ref<SceneObject> pointerPress;     // what took the press (a down or click handler)
    Ref<SceneObject> rawPointerPress;  // the object hit at the press
    Ref<SceneObject> pointerDrag;      // what will take drags
    bool dragging = false;
    bool eligibleForClick = false;  // false once a drag began
    bool useDragThreshold = true;   // a potential-drag handler may clear it to drag at once
    bool used = false;              // a handler may mark the event used
    glm::vec2 scrollDelta{0};       // wheel lines, on scroll events
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Sent at the press to what will take drags, before any movement.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// A wheel or trackpad scroll over the object; delta in lines.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data, glm::vec2 delta) = 0;
};

}  // namespace clackrun
