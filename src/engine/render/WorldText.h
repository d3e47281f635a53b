#pragma once
// A camera-facing label in the world, centred on its object; drawn every frame while enabled.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>

namespace clackrun {

class WorldText final : public Component {
public:
    static void Describe(Type<WorldText>& type);
    void OnEnable() override;
    void OnDisable() override;

    std::string text;
    float height = 0.3f;  // of a glyph, metres
    Color color = Color::White();
};

}  // namespace clackrun
