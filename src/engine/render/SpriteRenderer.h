#pragma once
// A camera-facing picture in the world, drawn every frame while enabled.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <memory>

namespace clackrun {

class SpriteRenderer final : public Component {
public:
    static void Describe(Type<SpriteRenderer>& type);
    void OnEnable() override;
    void OnDisable() override;

    Vec2 size{1, 1};  // metres
    Color color = Color::White();
    float roll = 0;                    // degrees about the view axis
    std::shared_ptr<Texture> texture;  // none: a soft round dot
};

}  // namespace clackrun
