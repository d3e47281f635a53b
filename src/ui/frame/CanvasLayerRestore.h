#pragma once
// Keeps an open screen drawn above everything: while it is open its canvas is
// forced to a high sorting order and the screen moved last among its
// siblings, again on the next two frames after an ad or a child popup has
// shuffled the canvases. The canvas's own order comes back when the screen is
// disabled. Screens that carry it derive from it next to their screen base and
// list its three settings with DescribeCanvasLayer.
#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "engine/scene/Routine.h"

namespace clackrun {

class BaseGUI;
class Canvas;

class CanvasLayerRestore {
public:
    template <class T>
    static void DescribeCanvasLayer(Type<T>& type) {
        type.Field("useCanvasOverrideWhileOpen", &CanvasLayerRestore::useCanvasOverrideWhileOpen)
            .Field("sortingOrderWhileOpen", &CanvasLayerRestore::sortingOrderWhileOpen)
            .Field("restoreLayerForTwoFrames", &CanvasLayerRestore::restoreLayerForTwoFrames);
    }

    void ApplyCanvasLayerState(BaseGUI& screen);
    // Last among siblings and forced now, and on the next two frames when asked.
    void RestoreLayerAfterAction(BaseGUI& screen);
    void StopRestoreLayerRoutine(BaseGUI& screen);
    // Gives the canvas its own order back.
    void RestoreCanvasLayerState();
    Canvas* ResolveRootCanvas(BaseGUI& screen);
    bool IsCanvasForced() const { return cachedCanvasState; }

    bool useCanvasOverrideWhileOpen = true;
    int sortingOrderWhileOpen = 300;
    bool restoreLayerForTwoFrames = true;

private:
    Routine RestoreLayerNextFrames(BaseGUI& screen);

    Ref<Canvas> rootCanvas;
    bool cachedCanvasState = false;
    bool previousOverrideSorting = false;
    int previousSortingOrder = 0;
    RoutineHandle restoreLayerRoutine;
};

}  // namespace clackrun
