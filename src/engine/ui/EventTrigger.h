/*
 * Forwards pointer events to callbacks kept in a list. Each handler override passes its own event
 * kind to Dispatch, which runs the matching entries of triggers and hands them the event data by
 * reference, so a callback can change what the event system reads next.
 */
#pragma once
// Pointer events handed to listeners that content or code lists on the object,
// instead of a component that implements each handler.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace clackrun {

enum class EventTriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
};

// Implementing these interfaces makes the object a handler for each of them even when triggers is
// empty. An enabled trigger therefore ends the event system's climb for presses and drags, and a
// press on it that moves past the threshold becomes a drag and loses its click.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IScrollHandler {
public:
    static void Describe(Type<EventTrigger>& type) { type.Base<Component>(); }

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::function<void(PointerEventData&)> callback;  // may be empty
    };
    // Runs, in list order, every entry for that kind of event.
    void Dispatch(EventTriggerType kind, PointerEventData& data);

    void OnPointerDown(PointerEventData& data) override { Dispatch(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Dispatch(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Dispatch(EventTriggerType::PointerClick, data); }
    void OnInitializePotentialDrag(PointerEventData& data) override {
        Dispatch(EventTriggerType::InitializePotentialDrag, data);
    }
    void OnBeginDrag(PointerEventData& data) override { Dispatch(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Dispatch(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Dispatch(EventTriggerType::EndDrag, data); }
    void OnScroll(PointerEventData& data, glm::vec2 delta) override {
        // Callbacks receive just the event data, so the scroll amount has to travel in it.
        data.scrollDelta = delta;
        Dispatch(EventTriggerType::Scroll, data);
    }

    std::vector<Entry> triggers;
};

inline void EventTrigger::Dispatch(EventTriggerType kind, PointerEventData& data) {
    // Entries added by a callback first run on the next event, and removed ones still run for this
    // one.
    std::vector<Entry> entries = triggers;  // a listener may change the list
    for (Entry& entry : entries) {
        if (entry.eventID == kind && entry.callback) entry.callback(data);
    }
}

}  // namespace clackrun
