/*
 * Sends the polyline to the current RenderSystem again on each late frame, one debug line per pair
 * of neighbouring points, moving local points through the Transform first.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Base<Component>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("color", &LineRenderer::color);
}

void LineRenderer::OnLateFrame() {
    RenderSystem* render = RenderSystem::Current();
    if (!render || positions.size() < 2) return;
    auto world = [this](size_t i) {
        return useWorldSpace ? positions[i] : GetTransform().TransformPoint(positions[i]);
    };
    for (size_t i = 1; i < positions.size(); ++i) render->DrawDebugLine(world(i - 1), world(i), color);
    // Three points give two segments above, and this third one closes the triangle.
    if (loop) render->DrawDebugLine(world(positions.size() - 1), world(0), color);
}

}  // namespace clackrun
