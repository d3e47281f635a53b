/*
 * Exposes a label's fields to the type system, keeps it in the current render system's text list
 * while enabled, and derives its bounds from the font's text width.
 */
#include "engine/render/WorldText.h"

#include "engine/render/BitmapFont.h"
#include "engine/render/RenderSystem.h"

namespace clackrun {

void WorldText::Describe(Type<WorldText>& type) {
    type.Base<Drawable>()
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

Bounds WorldText::WorldBounds() const {
    float half = 0.5f * BitmapFont::TextWidth(text, height);
    // Half the text width is used for X and Z alike, because a label that follows the camera can
    // turn about the vertical axis.
    return {GetTransform().Position(), Vec3(half, height * 0.5f, half)};
}

}  // namespace clackrun
