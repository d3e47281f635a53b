#pragma once
// Sends each drag gesture on its object either to a horizontal or to a
// vertical scroll view, chosen by the gesture's first movement: for a list that
// scrolls one way inside pages that scroll the other.
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "library/gui/PageSnapScroller.h"

namespace clackrun {

class PropogateDrag final : public Component {
public:
    static void Describe(Type<PropogateDrag>& type);

    void OnFirstFrame() override { RegisterEvent(); }
    // Lists the handlers on the object's event trigger (added when missing).
    void RegisterEvent();
    void SetVerticalScroll(ScrollRect* scrollView) { verticalScrollView = scrollView; }
    void SetHorizontalScroll(ScrollRect* scrollView) { horizontalScrollView = scrollView; }

    // Fixes the gesture's direction: horizontal only when |dx| > |dy|.
    void OnBeginDrag(PointerEventData& data);
    void OnDrag(PointerEventData& data);
    void OnEndDrag(PointerEventData& data);
    void OnInitializePotentialDrag(PointerEventData& data);
    void OnScroll(PointerEventData& data);
    // After a vertical gesture, the press reaches the vertical view as a scroll.
    void OnPointerDown(PointerEventData& data);

    Ref<ScrollRect> horizontalScrollView;
    Ref<PageSnapScroller> pageSnapScroller;  // optional
    Ref<ScrollRect> verticalScrollView;
    bool isDragHorizontal = false;
};

}  // namespace clackrun
