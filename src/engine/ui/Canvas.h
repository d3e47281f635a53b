#pragma once
// The root of a tree of UI elements, drawn over the world. Canvases draw by
// sorting order, then in hierarchy order; a canvas nested in another draws with
// its parent unless it overrides sorting. The root canvas's rectangle is the
// screen in canvas units: screen pixels divided by its scale factor (from a
// CanvasScaler on the same object, or its own scaleFactor).
#include <glm/vec2.hpp>

#include <functional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"

namespace clackrun {

class Graphic;

// What the walk over a canvas knows at each graphic.
struct UiWalkState {
    CanvasGroup::State group;
    UiRect clip;  // screen pixels
    bool clipped = false;
};

enum class CanvasRenderMode : uint8_t {
    ScreenSpaceOverlay,
    ScreenSpaceCamera,  // drawn as an overlay too; kept so content can say it
    WorldSpace,         // not drawn by the UI layer
};

class Canvas final : public Component {
public:
    static void Describe(Type<Canvas>& type);

    // The window in pixels, set by the host when it changes. Default 1280 x 720.
    static glm::vec2 ScreenSize() { return screenSize_; }
    static void SetScreenSize(glm::vec2 pixels);
    // Enabled canvases that sort on their own (roots, and nested ones that
    // override sorting), back to front.
    static std::vector<Canvas*> SortedCanvases();
    static const std::vector<Canvas*>& All() { return all_; }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The root canvas's size in canvas units.
    glm::vec2 Size() const { return screenSize_ / ScaleFactor(); }
    bool IsRoot() const;
    // Sorts on its own: a root, or a nested canvas that overrides sorting.
    bool IsSortingRoot() const;
    // The canvas this one draws with (itself when it sorts on its own).
    Canvas* SortingCanvas();
    Canvas* RootCanvas();
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    // Every active, enabled graphic this canvas draws, in drawing order; nested
    // canvases that sort on their own are left to their own walk.
    void ForEachGraphic(const std::function<void(Graphic&, const UiWalkState&)>& fn);

    ~Canvas() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // the camera a screen-space-camera canvas names; overlays draw the same either way
    int sortingOrder = 0;
    bool overrideSorting = false;  // a nested canvas sorts on its own
    float scaleFactor = 1;         // used when there is no CanvasScaler

private:
    static inline glm::vec2 screenSize_{1280, 720};
    static inline std::vector<Canvas*> all_;
};

}  // namespace clackrun
