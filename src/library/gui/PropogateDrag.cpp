/*
 * Routes pointer events from one object to one of two scroll views. RegisterEvent hangs the
 * handlers on the object's EventTrigger, and OnBeginDrag then decides the direction for the whole
 * gesture. The other handlers read that choice from isDragHorizontal, which keeps its value after
 * the drag ends and so also steers presses and wheel scrolls until the next drag begins. A view
 * that is not set drops its events; they do not go to the other one.
 */
#include "PropogateDrag.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace clackrun {

void PropogateDrag::Describe(Type<PropogateDrag>& type) {
    type.Base<Component>()
        .Field("horizontalScrollView", &PropogateDrag::horizontalScrollView)
        .Field("pageSnapScroller", &PropogateDrag::pageSnapScroller)
        .Field("verticalScrollView", &PropogateDrag::verticalScrollView)
        .Field("isDragHorizontal", &PropogateDrag::isDragHorizontal);
}

// Appends to the trigger without looking for earlier entries, so a second call would make each
// handler run twice per event. OnFirstFrame already makes the one call needed.
void PropogateDrag::RegisterEvent() {
    EventTrigger* trigger = Owner().GetComponent<EventTrigger>();
    if (!trigger) trigger = &Owner().AddComponent<EventTrigger>();
    // The trigger can outlive this component, so the callbacks hold a Ref and do nothing once it
    // is gone.
    Ref<PropogateDrag> self(*this);
    auto bind = [self](void (PropogateDrag::*handler)(PointerEventData&)) {
        return [self, handler](PointerEventData& data) {
            if (PropogateDrag* live = self.Get()) (live->*handler)(data);
        };
    };
    trigger->triggers.push_back({EventTriggerType::BeginDrag, bind(&PropogateDrag::OnBeginDrag)});
    trigger->triggers.push_back({EventTriggerType::Drag, bind(&PropogateDrag::OnDrag)});
    trigger->triggers.push_back({EventTriggerType::EndDrag, bind(&PropogateDrag::OnEndDrag)});
    trigger->triggers.push_back(
        {EventTriggerType::InitializePotentialDrag, bind(&PropogateDrag::OnInitializePotentialDrag)});
    trigger->triggers.push_back({EventTriggerType::Scroll, bind(&PropogateDrag::OnScroll)});
    trigger->triggers.push_back({EventTriggerType::PointerClick, {}});
    trigger->triggers.push_back({EventTriggerType::PointerDown, bind(&PropogateDrag::OnPointerDown)});
}

void PropogateDrag::OnBeginDrag(PointerEventData& data) {
    // A tie counts as vertical: a delta of (8, -3) is horizontal, while (3, -8) and (5, 5) are
    // vertical.
    isDragHorizontal = std::abs(data.delta.x) > std::abs(data.delta.y);
    if (isDragHorizontal) {
        if (PageSnapScroller* snap = pageSnapScroller.Get()) {
            // An easing still running would keep setting the position and stopping the view's
            // movement while the finger drags it.
            snap->StopEasing();
            snap->isDragging = false;
        }
        if (ScrollRect* view = horizontalScrollView.Get()) view->OnBeginDrag(data);
    } else if (ScrollRect* view = verticalScrollView.Get()) {
        view->OnBeginDrag(data);
    }
}

void PropogateDrag::OnDrag(PointerEventData& data) {
    if (!isDragHorizontal) {
        if (ScrollRect* view = verticalScrollView.Get()) view->OnDrag(data);
        return;
    }
    if (PageSnapScroller* snap = pageSnapScroller.Get()) snap->OnDrag(data);
    if (ScrollRect* view = horizontalScrollView.Get()) view->OnDrag(data);
}

void PropogateDrag::OnEndDrag(PointerEventData& data) {
    if (!isDragHorizontal) {
        if (ScrollRect* view = verticalScrollView.Get()) view->OnEndDrag(data);
        return;
    }
    // The scroller goes first and reads the velocity before the view handles the release. The
    // easing it starts stops the view's movement at each step, so the page snap wins over the
    // view's own glide.
    if (PageSnapScroller* snap = pageSnapScroller.Get()) snap->OnEndDrag(data);
    if (ScrollRect* view = horizontalScrollView.Get()) view->OnEndDrag(data);
}

void PropogateDrag::OnInitializePotentialDrag(PointerEventData& data) {
    // Comes with the press, before OnBeginDrag has judged the new gesture, so the direction is
    // still that of the previous one; with the field's default, the first press goes to the
    // vertical view.
    ScrollRect* view = isDragHorizontal ? horizontalScrollView.Get() : verticalScrollView.Get();
    if (view) view->OnInitializePotentialDrag(data);
}

void PropogateDrag::OnScroll(PointerEventData& data) {
    ScrollRect* view = isDragHorizontal ? horizontalScrollView.Get() : verticalScrollView.Get();
    if (view) view->OnScroll(data, data.scrollDelta);
}

void PropogateDrag::OnPointerDown(PointerEventData& data) {
    if (isDragHorizontal) return;
    if (ScrollRect* view = verticalScrollView.Get()) view->OnScroll(data, data.scrollDelta);
}

}  // namespace clackrun
