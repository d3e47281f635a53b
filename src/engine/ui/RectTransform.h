#pragma once
// Where a UI element sits: a rectangle anchored inside its parent's (or, at a
// canvas root, the screen's). Every query computes from the current values up the
// chain, so sizes are valid at once after any change; results are cached until
// anything in the UI changes. The object's Transform contributes only its local
// scale, about the pivot; its position and rotation are not read.
//
// Canvas units: screen pixels divided by the canvas's scale factor, lower-left origin.
#include <glm/vec2.hpp>

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace clackrun {

class Canvas;

// Maps a point in an element's own space (relative to its pivot) to its canvas.
struct UiPlacement {
    glm::vec2 origin{0};  // canvas units
    glm::vec2 scale{1};
    glm::vec2 Apply(glm::vec2 local) const { return origin + scale * local; }
    glm::vec2 Inverse(glm::vec2 canvas) const { return (canvas - origin) / scale; }
};

class RectTransform final : public Component {
public:
    static void Describe(Type<RectTransform>& type);

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // Edges from the anchor box's corners, in canvas units.
    glm::vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    glm::vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Stretches over the parent with the given inset (0 fills it).
    void Stretch(float inset = 0);
    // Sets the size along one axis (0 x, 1 y), keeping anchors.
    void SetSize(int axis, float size);
    void SetSize(glm::vec2 size);

    // In its own space: relative to the pivot, unscaled.
    UiRect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().size; }
    UiPlacement Placement() const;
    // In its canvas's units, scales applied.
    UiRect CanvasRect() const;
    // In screen pixels, lower-left origin.
    UiRect ScreenRect() const;
    // The pivot's place in canvas units, and moving it there.
    glm::vec2 CanvasPosition() const { return Placement().origin; }
    void SetCanvasPosition(glm::vec2 position);
    // A screen pixel in this element's own space (relative to its pivot).
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // The anchored position that puts the pivot at a point of the parent's own space.
    glm::vec2 AnchoredPositionAt(glm::vec2 parentLocal) const;

    // The RectTransform of the parent object, or null at a root.
    RectTransform* ParentRect() const;
    // The canvas at the root of this element's tree, or null.
    Canvas* RootCanvas() const;
    float ScaleFactor() const;

    // Every cached rectangle is dropped; called by setters, canvases and layouts.
    static void Invalidate() { ++epoch_; }
    static uint64_t Epoch() { return epoch_; }

    void OnEnable() override { Invalidate(); }
    void OnDisable() override { Invalidate(); }

private:
    struct Cache {
        uint64_t epoch = 0;
        uint64_t version = ~0ull;
        UiRect local;
        UiPlacement placement;
    };
    void Compute() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0};
    glm::vec2 sizeDelta_{100};
    mutable Cache cache_;

    static inline uint64_t epoch_ = 1;
};

// The RectTransform of an object, added when missing.
RectTransform& EnsureRect(SceneObject& object);

}  // namespace clackrun
