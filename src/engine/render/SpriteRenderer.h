#pragma once
// A picture in the world on its object, drawn every frame while enabled.
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteImage.h"
#include "engine/render/Texture.h"

#include <memory>

namespace clackrun {

class SpriteRenderer final : public Drawable {
public:
    static void Describe(Type<SpriteRenderer>& type);
    void OnEnable() override;
    void OnDisable() override;
    Bounds WorldBounds() const override;

    Vec2 size{1, 1};  // metres, before the transform's scale
    Color color = Color::White();
    // Turned to the camera each frame; otherwise the transform places the picture
    // (its front faces the object's -Z, so an object looking away from the camera shows it).
    bool billboard = false;
    float roll = 0;                    // degrees about the view axis, for a billboard
    std::shared_ptr<Texture> texture;  // none: the image's, else a soft round dot
    Ref<SpriteImage> image;            // a picture from content; the texture, if set, wins

    // What is drawn: the texture, else the image's, else none (a soft dot).
    std::shared_ptr<Texture> DrawnTexture() const;
};

}  // namespace clackrun
