/*
 * Exposes a sprite's fields to the type system, picks the texture to draw, computes its bounds,
 * and keeps it in the current render system's sprite list from OnEnable to OnDisable.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace clackrun {

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Base<Drawable>()
        .Field("size", &SpriteRenderer::size)
        .Field("color", &SpriteRenderer::color)
        .Field("billboard", &SpriteRenderer::billboard)
        .Field("roll", &SpriteRenderer::roll)
        .Field("image", &SpriteRenderer::image);
}

std::shared_ptr<Texture> SpriteRenderer::DrawnTexture() const {
    if (texture) return texture;
    if (image) return image->GetTexture();
    return nullptr;
}

void SpriteRenderer::OnEnable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Join(s->sprites_, *this);
}

void SpriteRenderer::OnDisable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Leave(s->sprites_, *this);
}

Bounds SpriteRenderer::WorldBounds() const {
    Vec3 scale = GetTransform().LossyScale();
    // The longer scaled side sets the half extent on all three axes: size 2 by 1 at scale (1, -3,
    // 1) gives max(2, 3) and so 1.5. abs keeps a mirrored scale from giving a negative length.
    float half = 0.5f * std::max(size.x * std::abs(scale.x), size.y * std::abs(scale.y));
    return {GetTransform().Position(), Vec3(half)};
}

}  // namespace clackrun
