#pragma once
// Routes pointers to the UI: raycasts the top canvas first (by sorting order,
// then hierarchy order) and the last-drawn graphic within it, then walks up from
// what it hit to the first object that handles each event. A press captures the
// pointer; moving past the drag threshold starts a drag on the drag handler and
// cancels the click. A graphic that takes hits and handles nothing (a blocker)
// swallows the touch.
//
// The host feeds raw pointer changes with Submit; Process delivers them, once a
// frame from the UI system or directly from tests.
#include <glm/vec2.hpp>

#include <functional>
#include <vector>

#include "engine/ui/PointerEventData.h"

#include "engine/input/PointerPhase.h"

namespace clackrun {

class Graphic;
class Canvas;

struct PointerInput {
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0};  // screen pixels, lower-left origin
};

struct UiHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The newest live event system, or null.
    static EventSystem* Current();

    void Submit(const PointerInput& input) { queue_.push_back(input); }
    // Delivers everything submitted since the last call, in order.
    void Process();
    // Delivers one change at once.
    void Handle(const PointerInput& input);
    // Releases every held pointer without clicks (focus lost, pause).
    void CancelAll();

    // The topmost graphic a touch at this point would land on.
    static UiHit Raycast(glm::vec2 screen);
    // The object that would take a press at this point: the first with a down or
    // click handler above the hit, or null.
    static SceneObject* PressTargetAt(glm::vec2 screen);

    bool IsPointerDown(int id) const;
    const PointerEventData* Pointer(int id) const;
    const std::vector<PointerEventData>& Pointers() const { return pointers_; }
    // True while any pointer is over a UI graphic that takes hits.
    bool IsPointerOverUi(int id) const;

    float dragThreshold = 10;  // screen pixels a press must move before it drags

private:
    PointerEventData* Find(int id);
    void Down(const PointerInput& input);
    void Move(const PointerInput& input);
    void Up(const PointerInput& input, bool cancelled);

    std::vector<PointerEventData> pointers_;
    std::vector<PointerInput> queue_;
};

}  // namespace clackrun
