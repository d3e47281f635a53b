/*
 * Forces a screen's canvas to a set order and remembers the order it had. The first apply saves
 * the old state, later applies only force it again, and the restore writes the saved state back
 * once. The follow-up routine runs on the screen itself and repeats the same steps for two frames.
 */
#include "CanvasLayerRestore.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "library/gui/BaseGUI.h"

namespace clackrun {

Canvas* CanvasLayerRestore::ResolveRootCanvas(BaseGUI& screen) {
    if (!rootCanvas) rootCanvas = screen.GetComponent<Canvas>();
    return rootCanvas.Get();
}

void CanvasLayerRestore::ApplyCanvasLayerState(BaseGUI& screen) {
    if (!useCanvasOverrideWhileOpen) return;
    Canvas* canvas = ResolveRootCanvas(screen);
    if (!canvas) return;
    // Saves only once per forcing. A canvas at 10 keeps 10 as its saved order however often this
    // runs; saving again would store the forced 300.
    if (!cachedCanvasState) {
        previousOverrideSorting = canvas->overrideSorting;
        previousSortingOrder = canvas->SortingOrder();
        cachedCanvasState = true;
    }
    canvas->overrideSorting = true;
    canvas->SetSortingOrder(sortingOrderWhileOpen);
}

void CanvasLayerRestore::RestoreLayerAfterAction(BaseGUI& screen) {
    if (!screen.Owner().ActiveInHierarchy()) return;
    screen.GetTransform().SetAsLastSibling();
    ApplyCanvasLayerState(screen);
    if (!restoreLayerForTwoFrames) return;
    // Ends an earlier follow-up first, so repeated calls leave one routine running and restart its
    // two frames.
    StopRestoreLayerRoutine(screen);
    restoreLayerRoutine = screen.StartRoutine(RestoreLayerNextFrames(screen));
}

Routine CanvasLayerRestore::RestoreLayerNextFrames(BaseGUI& screen) {
    for (int i = 0; i < 2; ++i) {
        co_await Wait::NextFrame();
        screen.GetTransform().SetAsLastSibling();
        ApplyCanvasLayerState(screen);
    }
    restoreLayerRoutine.Reset();
}

void CanvasLayerRestore::StopRestoreLayerRoutine(BaseGUI& screen) {
    if (restoreLayerRoutine) screen.StopRoutine(restoreLayerRoutine);
    restoreLayerRoutine.Reset();
}

void CanvasLayerRestore::RestoreCanvasLayerState() {
    if (!cachedCanvasState) return;
    if (Canvas* canvas = rootCanvas.Get()) {
        canvas->overrideSorting = previousOverrideSorting;
        canvas->SetSortingOrder(previousSortingOrder);
    }
    // Lets the next apply save the canvas's order afresh, even if the canvas has gone in the
    // meantime.
    cachedCanvasState = false;
}

}  // namespace clackrun
