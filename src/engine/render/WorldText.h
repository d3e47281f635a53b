#pragma once
// A camera-facing label in the world, centred on its object; drawn every frame while enabled.
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

#include <string>

namespace clackrun {

class WorldText final : public Drawable {
public:
    static void Describe(Type<WorldText>& type);
    void OnEnable() override;
    void OnDisable() override;
    Bounds WorldBounds() const override;

    std::string text;
    float height = 0.3f;  // of a glyph, metres
    Color color = Color::White();
};

}  // namespace clackrun
