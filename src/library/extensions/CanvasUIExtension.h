#pragma once
// Helpers on UI graphics and rectangles, world-to-canvas placement, and the
// device's touches.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace clackrun {

class CanvasUIExtension {
public:
    // Sets the sprite and sizes the image to it.
    static void SetSprite(Image& image, Ref<Sprite> sprite);
    // Keeps the colour, replaces its alpha.
    static void SetAlpha(Graphic& graphic, float alpha);
    static void SetAlpha(SpriteRenderer& renderer, float alpha);
    // Moves the pivot and shifts the anchored position so the rectangle stays
    // put on screen. A missing rectangle is left alone.
    static void SetPivot(RectTransform* rect, Vec2 pivot);
    // A world point as the camera sees it, relative to the centre of a canvas
    // of canvasRect's size (canvas units).
    static Vec2 ConvertToCanvasAnchorPos(Vec3 worldPosition, const Camera& camera, const RectTransform& canvasRect);
};

class GestureExtension {
public:
    // Screen position (x, y, 0) of the active touch with that id; zero when none has it.
    static Vec3 GetFingerPosition(int id);
    // Of the first active touch; zero when there is none.
    static Vec3 TouchPosition();
    static bool IsPointerOverSceneObject() { return false; }
};

class LineRenderer;

class LineRendererExtension {
public:
    static std::vector<Vec3> GetPoints(const LineRenderer& line);
    static std::vector<Vec3> ListPosition(const LineRenderer& line) { return GetPoints(line); }
};

}  // namespace clackrun
