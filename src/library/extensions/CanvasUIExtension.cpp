#include "CanvasUIExtension.h"

#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void CanvasUIExtension::SetSprite(Image& image, Ref<Sprite> sprite) {
    image.sprite = std::move(sprite);
    image.SetNativeSize();
}

void CanvasUIExtension::SetAlpha(Graphic& graphic, float alpha) {
    graphic.SetAlpha(alpha);
}

void CanvasUIExtension::SetAlpha(SpriteRenderer& renderer, float alpha) {
    renderer.color.a = alpha;
}

void CanvasUIExtension::SetPivot(RectTransform* rect, Vec2 pivot) {
    if (!rect) return;
    Vec2 size = rect->Size();
    Vec2 old = rect->Pivot();
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(rect->AnchoredPosition() - size * (old - pivot));
}

Vec2 CanvasUIExtension::ConvertToCanvasAnchorPos(Vec3 worldPosition, const Camera& camera,
                                                 const RectTransform& canvasRect) {
    CameraView view = camera.View();
    Vec3 screen = view.WorldToScreenPoint(worldPosition);
    glm::ivec4 pixels = view.PixelRect();
    Vec2 viewport((screen.x - static_cast<float>(pixels.x)) / static_cast<float>(pixels.z),
                  (screen.y - static_cast<float>(pixels.y)) / static_cast<float>(pixels.w));
    Vec2 size = canvasRect.Size();
    return viewport * size - size * 0.5f;
}

// A touch that ended or was cancelled this frame is still listed, but no longer down.
static bool IsActive(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

Vec3 GestureExtension::GetFingerPosition(int id) {
    const Touch* touch = Input::Current().FindTouch(id);
    return touch && IsActive(*touch) ? Vec3(touch->position, 0) : Vec3(0);
}

Vec3 GestureExtension::TouchPosition() {
    const Input& input = Input::Current();
    for (int i = 0; i < input.TouchCount(); ++i) {
        if (IsActive(input.GetTouch(i))) return Vec3(input.GetTouch(i).position, 0);
    }
    return Vec3(0);
}

std::vector<Vec3> LineRendererExtension::GetPoints(const LineRenderer& line) {
    return line.positions;
}

}  // namespace clackrun
