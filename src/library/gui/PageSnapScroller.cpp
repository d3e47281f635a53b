/*
 * Turns the end of a drag into a target page and eases the scroll view there. OnEndDrag works out
 * the page from the content's position and speed, then hands it to GoToPage, which replaces any
 * easing still running. Pages are spread evenly over the normalized range 0 to 1, so page i of n
 * sits at i / (n - 1).
 */
#include "PageSnapScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace clackrun {

void PageSnapScroller::Describe(Type<PageSnapScroller>& type) {
    type.Base<Component>()
        .Field("scrollRect", &PageSnapScroller::scrollRect)
        .Field("pageCount", &PageSnapScroller::pageCount)
        .Field("snapTime", &PageSnapScroller::snapTime)
        .Field("flickSpeed", &PageSnapScroller::flickSpeed);
}

ScrollRect* PageSnapScroller::Scroll() const {
    return scrollRect ? scrollRect.Get() : Owner().GetComponent<ScrollRect>();
}

int PageSnapScroller::CurrentPage() const {
    ScrollRect* scroll = Scroll();
    // Also keeps the scale pageCount - 1 above zero for the code below.
    if (!scroll || pageCount <= 1) return 0;
    float x = std::clamp(scroll->NormalizedPosition().x, 0.0f, 1.0f);
    // With 5 pages, x = 0.6 gives 0.6 * 4 = 2.4, so page 2.
    return static_cast<int>(std::lround(x * static_cast<float>(pageCount - 1)));
}

void PageSnapScroller::OnBeginDrag(PointerEventData&) {
    StopEasing();
    isDragging = true;
    if (ScrollRect* scroll = Scroll()) dragStartX = scroll->NormalizedPosition().x;
}

void PageSnapScroller::OnDrag(PointerEventData&) {
    // Needed when drags are forwarded: PropogateDrag clears the flag at the start and passes on
    // the moves, not the begin event.
    isDragging = true;
}

void PageSnapScroller::OnEndDrag(PointerEventData&) {
    isDragging = false;
    ScrollRect* scroll = Scroll();
    if (!scroll) return;
    int page = CurrentPage();
    float vx = scroll->Velocity().x;
    // Rounded as in CurrentPage so the two can be compared: a drag that already changed the page
    // gets no extra step from its speed. With 3 pages, a drag from 0 to 0.2 is still on page 0
    // (0.2 * 2 = 0.4), and a release at -500 moves on to page 1.
    int startPage = static_cast<int>(std::lround(std::clamp(dragStartX, 0.0f, 1.0f) * float(pageCount - 1)));
    // A flick turns the page even when the content has not passed halfway.
    if (std::abs(vx) >= flickSpeed && page == startPage) page += vx < 0 ? 1 : -1;
    GoToPage(page);
}

void PageSnapScroller::GoToPage(int page) {
    ScrollRect* scroll = Scroll();
    if (!scroll) return;
    // A flick beyond either end comes back to the end page; the inner max keeps the range valid
    // when pageCount is 0.
    page = std::clamp(page, 0, std::max(pageCount - 1, 0));
    float target = pageCount > 1 ? static_cast<float>(page) / static_cast<float>(pageCount - 1) : 0;
    StopEasing();
    scroll->StopMovement();
    Ref<ScrollRect> view(scroll);
    easing = Tweens::To([view] { return view ? view->NormalizedPosition().x : 0.0f; },
                        [view](float x) {
                            if (!view) return;
                            // Repeated at each step so that leftover scroll speed does not pull
                            // against the easing.
                            view->StopMovement();
                            view->SetHorizontalNormalizedPosition(x);
                        },
                        target, snapTime)
                 .SetEase(Ease::OutCubic)
                 .SetUpdate(true)
                 .SetTarget(*this);
}

}  // namespace clackrun
