#pragma once
// Small components a designer puts on UI canvases: fitting the canvas to the
// screen's shape and safe area, a frame-rate label, a development shortcut
// that hides a canvas group, and a marker riding the edge of a filled image.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace clackrun {

// At creation, makes the canvas scaler on its object match height on a screen
// wider than the designed shape, else width.
class AutoMatchCanvas final : public Component {
public:
    static void Describe(Type<AutoMatchCanvas>& type);
    void OnCreate() override;

    float defaultWidth = 720;
    float defaultHeight = 1280;
};

// Keeps its own rectangle anchored to the screen's safe area.
class UpdateCanvasSafeSize final : public Component {
public:
    static void Describe(Type<UpdateCanvasSafeSize>& type);
    void OnCreate() override;
    void OnFrame() override { Refresh(); }

    // Applies the safe area when it differs from the one last applied.
    void Refresh();
    // x, y (from the bottom left), width, height in pixels.
    static Vec4 GetSafeArea();
    void ApplySafeArea(Vec4 area);

    Ref<RectTransform> Panel;
    Vec4 LastSafeArea{0};
};

// Shows frames counted per second of game time on a label, red below goodFps.
class FpsLogger final : public Component {
public:
    static void Describe(Type<FpsLogger>& type);
    void OnFrame() override;

    bool showFps = false;
    Ref<Text> fpsText;
    Color goodFpsColor{0, 1, 0, 1};
    Color badFpsColor{1, 0, 0, 1};
    int goodFps = 55;
    int fpsCount = 0;
    float nextTime = 0;  // game seconds: end of the current window
};

// Development shortcut: U held with 1 hides the group, with 2 shows it.
class ToggleAlphaGroup final : public Component {
public:
    static void Describe(Type<ToggleAlphaGroup>& type) { type.Base<Component>(); }
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<CanvasGroup> canvasGroup;  // on the same object
};

// Sits on the fill edge of a horizontally filled image with a centred pivot.
class ImageFillFollow final : public Component {
public:
    static void Describe(Type<ImageFillFollow>& type);
    void OnFirstFrame() override;
    void OnFrame() override;
    Vec2 GetAnchorPos() const;

    Ref<Image> followImage;
    Ref<RectTransform> rect;       // this object's
    Ref<RectTransform> imageRect;  // the image's
};

}  // namespace clackrun
