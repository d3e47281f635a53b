#pragma once
// Scales a root canvas with the window: at a constant factor, or so that the
// reference resolution fills the screen, matching its width, its height or a
// blend (by the logarithm, so halfway between is fair to both).
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace clackrun {

enum class CanvasScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
public:
    static void Describe(Type<CanvasScaler>& type);

    // Screen pixels per canvas unit for a screen of that size.
    float Factor(glm::vec2 screen) const;
    void SetMatchWidthOrHeight(float match);

    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;                     // for ConstantPixelSize
    glm::vec2 referenceResolution{1280, 720};  // canvas units the design was made for
    float matchWidthOrHeight = 0;              // 0 width, 1 height
};

}  // namespace clackrun
