/*
 * Turns queued pointer changes into calls on UI components. Process drains the queue into Handle,
 * which sends each change to Down, Move or Up. These raycast for the graphic under the pointer,
 * climb its parents with FindHandler and call the object found through Execute. They share
 * pointers_, which holds an entry for a held pointer from its Down to the end of its Up. Handlers
 * can call back in and change that list, so entries are looked up by id again between handler
 * calls.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace clackrun {

namespace {

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// The first object at or above start with a live component implementing I.
template <class I>
SceneObject* FindHandler(SceneObject* start) {
    // An inactive object is skipped rather than ending the climb, since a parent above it can
    // still be active.
    for (SceneObject* o = start; o; o = o->Parent()) {
        if (!o->ActiveInHierarchy()) continue;
        for (auto& c : o->Components()) {
            if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}

// Calls fn on each live component of interface I on the object. An error in one
// handler is logged and the rest still hear the event.
template <class I, class F>
bool Execute(SceneObject* object, F&& fn) {
    if (!object) return false;
    bool any = false;
    // Gathered as Refs before the first call, because a handler may add, remove or destroy
    // components. Each is checked again below, so one destroyed or disabled by an earlier handler
    // is passed over.
    std::vector<Ref<Component>> targets;
    for (auto& c : object->Components()) {
        if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) targets.emplace_back(c.get());
    }
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        any = true;
        try {
            fn(*dynamic_cast<I*>(c));
        } catch (...) {
            ReportHandlerError("a UI event handler");
        }
    }
    return any;
}

}  // namespace

EventSystem::EventSystem() {
    Systems().push_back(this);
}

EventSystem::~EventSystem() {
    std::erase(Systems(), this);
}

EventSystem* EventSystem::Current() {
    return Systems().empty() ? nullptr : Systems().back();
}

UiHit EventSystem::Raycast(glm::vec2 screen) {
    std::vector<Canvas*> canvases = Canvas::SortedCanvases();
    // Canvases come back to front, so walking in reverse tests the front one first, and the first
    // canvas with a hit ends the search.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Graphic* top = nullptr;
        (*it)->ForEachGraphic([&](Graphic& g, const UiWalkState& state) {
            // A graphic that is no target, or sits in a group that does not block raycasts, lets
            // the point fall through to what is drawn beneath it.
            if (!g.raycastTarget || !state.group.blocksRaycasts) return;
            if (state.clipped && !state.clip.Contains(screen)) return;
            if (g.HitTest(screen)) top = &g;  // later graphics draw on top
        });
        if (top) return {top, *it};
    }
    return {};
}

SceneObject* EventSystem::PressTargetAt(glm::vec2 screen) {
    UiHit hit = Raycast(screen);
    if (!hit.graphic) return nullptr;
    SceneObject* start = &hit.graphic->Owner();
    // A down handler anywhere up the chain wins over a click handler, even a nearer one. Down
    // picks its press object in the same order, so the two must change together.
    if (SceneObject* down = FindHandler<IPointerDownHandler>(start)) return down;
    return FindHandler<IPointerClickHandler>(start);
}

PointerEventData* EventSystem::Find(int id) {
    for (auto& p : pointers_) {
        if (p.pointerId == id) return &p;
    }
    return nullptr;
}

const PointerEventData* EventSystem::Pointer(int id) const {
    return const_cast<EventSystem*>(this)->Find(id);
}

bool EventSystem::IsPointerDown(int id) const {
    return Pointer(id) != nullptr;
}

bool EventSystem::IsPointerOverUi(int id) const {
    const PointerEventData* p = Pointer(id);
    return p && p->pointerEnter;
}

void EventSystem::Process() {
    std::vector<PointerInput> inputs;
    // Swapping the queue out first means input submitted by a handler waits for the next Process
    // call.
    inputs.swap(queue_);
    for (const PointerInput& input : inputs) Handle(input);
}

void EventSystem::Handle(const PointerInput& input) {
    switch (input.phase) {
        case PointerPhase::Down:
            Down(input);
            break;
        case PointerPhase::Move:
            Move(input);
            break;
        case PointerPhase::Up:
            Up(input, false);
            break;
        case PointerPhase::Cancel:
            Up(input, true);
            break;
    }
}

void EventSystem::CancelAll() {
    while (!pointers_.empty()) {
        PointerEventData& p = pointers_.front();
        // Up gets copies of the id and position, since it erases the entry p refers to; that
        // erasure also ends the loop.
        Up({p.pointerId, PointerPhase::Cancel, p.position}, true);
    }
}

void EventSystem::Down(const PointerInput& input) {
    if (Find(input.id)) Up(input, true);  // a lost up: release the old press first
    pointers_.push_back({});
    PointerEventData* data = &pointers_.back();
    data->pointerId = input.id;
    data->position = input.position;
    data->pressPosition = input.position;
    data->eligibleForClick = true;
    UiHit hit = Raycast(input.position);
    SceneObject* start = hit.graphic ? &hit.graphic->Owner() : nullptr;
    data->pointerEnter.Reset(start);
    data->rawPointerPress.Reset(start);
    if (!start) return;

    SceneObject* press = FindHandler<IPointerDownHandler>(start);
    SceneObject* drag = FindHandler<IDragHandler>(start);
    data->pointerPress.Reset(press ? press : FindHandler<IPointerClickHandler>(start));
    data->pointerDrag.Reset(drag);
    int id = input.id;
    // Handlers may press or release other pointers: look this one up again after each.
    if (press) {
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) {
            if (PointerEventData* d = Find(id)) h.OnPointerDown(*d);
        });
    }
    // Sent before any movement is measured, so a handler can clear useDragThreshold here and have
    // the next move start the drag at once.
    if (drag) {
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
            if (PointerEventData* d = Find(id)) h.OnInitializePotentialDrag(*d);
        });
    }
}

void EventSystem::Move(const PointerInput& input) {
    PointerEventData* data = Find(input.id);
    if (!data) return;
    int id = input.id;
    data->delta = input.position - data->position;
    data->position = input.position;
    UiHit hit = Raycast(input.position);
    data->pointerEnter.Reset(hit.graphic ? &hit.graphic->Owner() : nullptr);

    SceneObject* drag = data->pointerDrag.Get();
    if (!drag) return;
    float threshold = data->useDragThreshold ? dragThreshold : 0.0f;
    // The distance is measured straight from the press point, not along the path. With a threshold
    // of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and starts the drag.
    if (!data->dragging && glm::length(data->position - data->pressPosition) >= threshold) {
        data->dragging = true;
        data->eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) {
            if (PointerEventData* d = Find(id)) h.OnBeginDrag(*d);
        });
        // The press lets go when something else takes the drag, so a button in
        // a scroll view stops looking pressed.
        data = Find(id);
        if (!data) return;
        SceneObject* press = data->pointerPress.Get();
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) {
                if (PointerEventData* d = Find(id)) h.OnPointerUp(*d);
            });
            // Cleared so that Up does not send this object a second pointer-up.
            if ((data = Find(id))) data->pointerPress.Reset();
        }
    }
    data = Find(id);
    if (data && data->dragging) {
        if (SceneObject* target = data->pointerDrag.Get()) {
            Execute<IDragHandler>(target, [&](IDragHandler& h) {
                if (PointerEventData* d = Find(id)) h.OnDrag(*d);
            });
        }
    }
}

void EventSystem::Up(const PointerInput& input, bool cancelled) {
    PointerEventData* data = Find(input.id);
    if (!data) return;
    int id = input.id;
    data->delta = input.position - data->position;
    data->position = input.position;
    UiHit hit = Raycast(input.position);
    SceneObject* over = hit.graphic ? &hit.graphic->Owner() : nullptr;
    data->pointerEnter.Reset(over);
    SceneObject* press = data->pointerPress.Get();
    // A cancelled pointer still gets its pointer-up and end-drag calls, so handlers can undo a
    // pressed or dragging state; only the click is withheld.
    if (press) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) {
            if (PointerEventData* d = Find(id)) h.OnPointerUp(*d);
        });
    }
    data = Find(id);
    if (!data) return;
    press = data->pointerPress.Get();
    // A click needs the release over the same clickable thing that was pressed.
    if (!cancelled && press && data->eligibleForClick && over && FindHandler<IPointerClickHandler>(over) == press) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) {
            if (PointerEventData* d = Find(id)) h.OnPointerClick(*d);
        });
    }
    data = Find(id);
    if (data && data->dragging) {
        if (SceneObject* target = data->pointerDrag.Get()) {
            Execute<IEndDragHandler>(target, [&](IEndDragHandler& h) {
                if (PointerEventData* d = Find(id)) h.OnEndDrag(*d);
            });
        }
    }
    // Erased last, so the pointer can still be found during its own release handlers, and by id,
    // since those handlers may have moved the entry.
    std::erase_if(pointers_, [id](const PointerEventData& p) { return p.pointerId == id; });
}

}  // namespace clackrun
