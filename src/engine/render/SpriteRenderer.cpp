#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderSystem.h"

namespace clackrun {

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Base<Component>()
        .Field("size", &SpriteRenderer::size)
        .Field("color", &SpriteRenderer::color)
        .Field("billboard", &SpriteRenderer::billboard)
        .Field("roll", &SpriteRenderer::roll);
}

void SpriteRenderer::OnEnable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Join(s->sprites_, *this);
}

void SpriteRenderer::OnDisable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Leave(s->sprites_, *this);
}

}  // namespace clackrun
