/*
 * Lists the shadow with the current render system while it is enabled. With no current system,
 * both joining and leaving do nothing.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/RenderSystem.h"

namespace clackrun {

void BlobShadow::Describe(Type<BlobShadow>& type) {
    type.Base<Component>()
        .Field("radius", &BlobShadow::radius)
        .Field("opacity", &BlobShadow::opacity)
        .Field("groundOffset", &BlobShadow::groundOffset);
}

void BlobShadow::OnEnable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Join(s->shadows_, *this);
}

// Pairs with OnEnable, so the list holds no disabled shadow.
void BlobShadow::OnDisable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Leave(s->shadows_, *this);
}

}  // namespace clackrun
