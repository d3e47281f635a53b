/*
 * Keeps enabled cameras in the render system's list and turns a camera's transform and fields into
 * a CameraView. The projection helpers build a new view on each call.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void Camera::Describe(Type<Camera>& type) {
    type.Base<Component>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("viewport", &Camera::viewport)
        .Field("clearColor", &Camera::clearColor)
        .Field("detailBias", &Camera::detailBias);
}

void Camera::OnEnable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Join(s->cameras_, *this);
}

void Camera::OnDisable() {
    if (RenderSystem* s = RenderSystem::Current()) RenderSystem::Leave(s->cameras_, *this);
}

// Untagged cameras count only when no listed camera has the tag. Without a render system, or with
// an empty list, the result is null.
Camera* Camera::Main() {
    RenderSystem* s = RenderSystem::Current();
    if (!s || s->cameras_.empty()) return nullptr;
    for (Camera* c : s->cameras_)
        if (c->Owner().CompareTag("MainCamera")) return c;
    return s->cameras_.front();
}

glm::ivec2 Camera::PixelSize() const {
    RenderSystem* s = RenderSystem::Current();
    // The fallback size keeps projection usable without a render system.
    return s ? s->TargetSize() : glm::ivec2(1280, 720);
}

// Returns a snapshot: later changes to the transform, fields or target size do not reach it, so
// take a new one after moving the camera.
CameraView Camera::View() const {
    CameraView v;
    const Transform& t = GetTransform();
    v.position = t.Position();
    v.rotation = t.Rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClip;
    v.farClip = farClip;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.viewport = viewport;
    v.clearColor = clearColor.ToVec4();
    v.detailBias = detailBias;
    v.targetSize = PixelSize();
    return v;
}

}  // namespace clackrun
