#include "engine/render/WorldText.h"

#include "engine/render/RenderSystem.h"

namespace clackrun {

void WorldText::Describe(Type<WorldText>& type) {
    type.Base<Component>()
        .Field("text", &WorldText::text)
        .Field("height", &WorldText::height)
        .Field("color", &WorldText::color);
}

void WorldText::OnEnable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Join(s->texts_, *this);
}

void WorldText::OnDisable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Leave(s->texts_, *this);
}

}  // namespace clackrun
