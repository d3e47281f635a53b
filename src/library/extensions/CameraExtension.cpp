#include "CameraExtension.h"

#include "engine/ui/Canvas.h"

namespace clackrun {

Vec2 CameraExtension::GetSize(const Camera& camera) {
    float height = 2 * camera.orthographicSize;
    return {height * camera.View().Aspect(), height};
}

static float Ratio(AutoSizeMatchType matchType, Vec2 size) {
    return matchType == AutoSizeMatchType::Height ? size.y / size.x : size.x / size.y;
}

float CameraExtension::GetCurrentRatio(AutoSizeMatchType matchType) {
    return Ratio(matchType, Canvas::ScreenSize());
}

float CameraExtension::GetDefaultRatio(AutoSizeMatchType matchType, Vec2 defaultScreen) {
    return Ratio(matchType, defaultScreen);
}

float CameraExtension::GetSizeRatioByScreen(AutoSizeMatchType matchType, Vec2 defaultScreen) {
    return GetCurrentRatio(matchType) / GetDefaultRatio(matchType, defaultScreen);
}

}  // namespace clackrun
