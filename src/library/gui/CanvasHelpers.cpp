/*
 * Holds the per-frame and creation-time logic of five independent canvas components. The safe area
 * and the fill marker are polled each frame, so they follow changes without events. The scaler
 * match is decided once, at creation. Components that look up a neighbour or a reference do
 * nothing when it is absent.
 */
#include "CanvasHelpers.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/host/Device.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace clackrun {

void AutoMatchCanvas::Describe(Type<AutoMatchCanvas>& type) {
    type.Base<Component>()
        .Field("defaultWidth", &AutoMatchCanvas::defaultWidth)
        .Field("defaultHeight", &AutoMatchCanvas::defaultHeight);
}

void AutoMatchCanvas::OnCreate() {
    CanvasScaler* scaler = Owner().GetComponent<CanvasScaler>();
    if (!scaler) return;
    Vec2 screen = Canvas::ScreenSize();
    // The default shape is 720 / 1280 = 0.5625. A 1536 x 2048 screen gives 0.75, so height is
    // matched; 1080 x 1920 gives exactly 0.5625, which isn't wider, so width is matched.
    bool wider = screen.x / screen.y > defaultWidth / defaultHeight;
    scaler->SetMatchWidthOrHeight(wider ? 1.0f : 0.0f);
}

void UpdateCanvasSafeSize::Describe(Type<UpdateCanvasSafeSize>& type) {
    type.Base<Component>().Field("LastSafeArea", &UpdateCanvasSafeSize::LastSafeArea);
}

void UpdateCanvasSafeSize::OnCreate() {
    // Must come before Refresh, which applies the area to Panel straight away.
    Panel = &EnsureRect(Owner());
    Refresh();
}

Vec4 UpdateCanvasSafeSize::GetSafeArea() {
    Vec2 screen = Canvas::ScreenSize();
    // The device measures from the top left; anchors from the bottom left.
    Vec4 area = Device::SafeArea(glm::ivec2(screen));
    // Turns the distance from the top into one from the bottom. On a screen 1920 high, an area
    // starting 100 down and 1780 high gives 1920 - 100 - 1780 = 40.
    return {area.x, screen.y - area.y - area.w, area.z, area.w};
}

void UpdateCanvasSafeSize::Refresh() {
    Vec4 area = GetSafeArea();
    if (area != LastSafeArea) ApplySafeArea(area);
}

void UpdateCanvasSafeSize::ApplySafeArea(Vec4 area) {
    LastSafeArea = area;
    if (!Panel) return;
    Vec2 screen = Canvas::ScreenSize();
    // Anchors are fractions of the screen: a bottom of 40 and a height of 1780 on 1920 give about
    // 0.021 and 0.948.
    Panel->SetAnchors(Vec2(area.x, area.y) / screen, Vec2(area.x + area.z, area.y + area.w) / screen);
}

void FpsLogger::Describe(Type<FpsLogger>& type) {
    type.Base<Component>()
        .Field("showFps", &FpsLogger::showFps)
        .Field("fpsText", &FpsLogger::fpsText)
        .Field("goodFpsColor", &FpsLogger::goodFpsColor)
        .Field("badFpsColor", &FpsLogger::badFpsColor)
        .Field("goodFps", &FpsLogger::goodFps);
}

void FpsLogger::OnFrame() {
    if (!showFps) {
        if (fpsText) fpsText->SetText("");
        return;
    }
    ++fpsCount;
    if (Time::GameTime() <= nextTime) return;
    if (fpsText) {
        // The raw count serves as the rate because a window lasts about one second. With goodFps
        // at 55, 54 frames show the bad colour and 55 the good one.
        fpsText->SetColor((fpsCount < goodFps ? badFpsColor : goodFpsColor).ToVec4());
        fpsText->SetText(fmt::format("FPS: {}", fpsCount));
    }
    fpsCount = 0;
    nextTime = static_cast<float>(Time::GameTime()) + 1;
}

void ToggleAlphaGroup::OnFirstFrame() {
    canvasGroup = Owner().GetComponent<CanvasGroup>();
}

void ToggleAlphaGroup::OnFrame() {
    if (!canvasGroup) return;
    const Input& input = Input::Current();
    if (!input.GetKey(KeyCode::U)) return;
    if (input.GetKeyDown(KeyCode::Digit1)) canvasGroup->SetAlpha(0);
    if (input.GetKeyDown(KeyCode::Digit2)) canvasGroup->SetAlpha(1);
}

void ImageFillFollow::Describe(Type<ImageFillFollow>& type) {
    type.Base<Component>().Field("followImage", &ImageFillFollow::followImage);
}

void ImageFillFollow::OnFirstFrame() {
    rect = &EnsureRect(Owner());
    // followImage has to be set by the first frame: its rectangle is taken here once, and OnFrame
    // does nothing without it.
    if (followImage) imageRect = &followImage->GetRect();
}

Vec2 ImageFillFollow::GetAnchorPos() const {
    return rect ? rect->AnchoredPosition() : Vec2(0);
}

void ImageFillFollow::OnFrame() {
    if (!rect || !imageRect || !followImage) return;
    float width = imageRect->Size().x;
    // Measured from the image's centre: at width 200, a fill of 0.25 gives 50 - 100 = -50, empty
    // gives -100 and full gives 100. The vertical position is reset to 0 each frame.
    rect->SetAnchoredPosition({width * followImage->fillAmount - width / 2, 0});
}

}  // namespace clackrun
