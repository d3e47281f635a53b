#pragma once
// Draws a sprite (white when none) stretched, nine-sliced or partly filled.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace clackrun {

enum class ImageType : uint8_t { Simple, Sliced, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    static void Describe(Type<Image>& type);

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    void SetFillAmount(float amount);

    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's shape inside the rectangle
    bool fillCenter = true;       // Sliced: draw the middle
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
};

}  // namespace clackrun
