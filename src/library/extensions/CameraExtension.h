#pragma once
// Camera sizes and screen ratios. The screen is the UI's screen size in pixels.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace clackrun {

// Which screen side a fitted camera keeps to its reference.
enum class AutoSizeMatchType { Width = 0, Height = 1 };

class CameraExtension {
public:
    // The world size an orthographic camera sees, metres.
    static Vec2 GetSize(const Camera& camera);
    // Height / width for Height, width / height for Width.
    static float GetCurrentRatio(AutoSizeMatchType matchType);
    static float GetDefaultRatio(AutoSizeMatchType matchType, Vec2 defaultScreen);
    // The current ratio over the reference's.
    static float GetSizeRatioByScreen(AutoSizeMatchType matchType, Vec2 defaultScreen);
};

}  // namespace clackrun
