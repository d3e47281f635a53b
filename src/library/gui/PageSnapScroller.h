#pragma once
// Snaps a horizontal scroll view to whole pages: when a drag ends, the content
// eases to the nearest page (or the next one, for a quick flick). Drags reach
// it through the same object's event handlers or forwarded by a router.
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"

namespace clackrun {

class PageSnapScroller final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Describe(Type<PageSnapScroller>& type);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // Ends the easing toward a page where it stands.
    void StopEasing() { easing.Kill(); }
    bool IsEasing() const { return easing.IsActive(); }
    // The page the content is nearest, 0 at the left end.
    int CurrentPage() const;
    // Eases the content to a page (clamped to the pages there are).
    void GoToPage(int page);

    Ref<ScrollRect> scrollRect;  // none: the one on this object
    int pageCount = 1;
    float snapTime = 0.25f;  // seconds, real time
    float flickSpeed = 400;  // canvas units a second: a faster release turns the page
    bool isDragging = false;

private:
    ScrollRect* Scroll() const;
    float dragStartX = 0;  // normalized position when the drag began
    Tween easing;
};

}  // namespace clackrun
