/*
 * Ties a ribbon to a scene object: while enabled it is joined to the current render system's list,
 * and each Step feeds it the object's position and rebuilds the mesh for the given camera.
 */
#include "engine/render/RibbonRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void RibbonRenderer::Describe(Type<RibbonRenderer>& type) {
    type.Base<Drawable>()
        .Field("time", &RibbonRenderer::time)
        .Field("minVertexDistance", &RibbonRenderer::minVertexDistance)
        .Field("startWidth", &RibbonRenderer::startWidth)
        .Field("endWidth", &RibbonRenderer::endWidth)
        .Field("startColor", &RibbonRenderer::startColor)
        .Field("endColor", &RibbonRenderer::endColor)
        .Field("material", &RibbonRenderer::material)
        .Field("emitting", &RibbonRenderer::emitting);
}

void RibbonRenderer::OnEnable() {
    // Starting empty keeps the strip from stretching back to where the object was before.
    ribbon_.Clear();
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Join(s->ribbons_, *this);
}

void RibbonRenderer::OnDisable() {
    ribbon_.Clear();
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Leave(s->ribbons_, *this);
}

void RibbonRenderer::Step(double now, Vec3 cameraPosition) {
    // Settings are copied on every step, so a changed field takes effect at the next one.
    ribbon_.lifetime = time;
    ribbon_.minVertexDistance = minVertexDistance;
    ribbon_.startWidth = startWidth;
    ribbon_.endWidth = endWidth;
    ribbon_.startColor = startColor.ToVec4();
    ribbon_.endColor = endColor.ToVec4();
    ribbon_.emitting = emitting;
    ribbon_.Update(GetTransform().Position(), now);
    // Built after Update, so the head sits at the object's present position.
    ribbon_.BuildMesh(mesh_, cameraPosition, now);
}

Bounds RibbonRenderer::WorldBounds() const {
    if (mesh_.VertexCount() == 0) return {GetTransform().Position(), Vec3(0)};
    return mesh_.GetBounds();
}

}  // namespace clackrun
