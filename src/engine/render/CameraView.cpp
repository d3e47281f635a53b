/*
 * Turns a camera's pose and lens settings into matrices, and those into culling planes, screen
 * points and rays. Projection and both screen conversions go through PixelRect, so they share the
 * same rounded viewport. Clip depth runs from -1 at the near plane to 1 at the far plane, which
 * the planes and rays rely on.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace clackrun {

void CameraView::LookAt(glm::vec3 target, glm::vec3 up) {
    glm::vec3 f = target - position;
    // A target at the camera gives no direction, so the old rotation stays.
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    // Looking along up would make the cross product vanish. Straight down with the default up, +Z
    // takes its place and right comes out as +X.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    glm::vec3 u = glm::cross(f, r);
    rotation = glm::quat_cast(glm::mat3(r, u, f));
}

// Width and height are at least 1, so Aspect cannot divide by zero. On a 1280 x 720 target, a
// viewport of (0.5, 0, 0.5, 1) gives 640, 0, 640, 720.
glm::ivec4 CameraView::PixelRect() const {
    glm::vec2 size(targetSize);
    return {static_cast<int>(std::lround(viewport.x * size.x)), static_cast<int>(std::lround(viewport.y * size.y)),
            std::max(1, static_cast<int>(std::lround(viewport.z * size.x))),
            std::max(1, static_cast<int>(std::lround(viewport.w * size.y)))};
}

float CameraView::Aspect() const {
    glm::ivec4 r = PixelRect();
    return static_cast<float>(r.z) / static_cast<float>(r.w);
}

glm::mat4 CameraView::View() const {
    // The inverse of the camera's placement; rotation only, so a transpose.
    glm::mat3 basis = glm::mat3_cast(rotation);
    // The transpose equals the inverse only while rotation has unit length.
    glm::mat3 inv = glm::transpose(basis);
    glm::mat4 v(inv);
    v[3] = glm::vec4(-(inv * position), 1.0f);
    return v;
}

glm::mat4 CameraView::Projection() const {
    if (orthographic) {
        float h = orthographicSize, w = h * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

FrustumPlanes CameraView::Frustum() const {
    // glm indexes by column, so after the transpose m[i] is row i.
    glm::mat4 m = glm::transpose(ViewProjection());
    // Rows of the clip matrix: each plane is row 3 plus or minus row i.
    std::array<glm::vec4, 6> raw = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(glm::vec3(raw[i]));
        // Scaling both parts by the normal's length makes SignedDistance come out in metres.
        planes[i] = {glm::vec3(raw[i]) / len, raw[i].w / len};
    }
    return planes;
}

// The box is outside once its centre lies farther behind one plane than its reach r along that
// normal. A box beyond a frustum corner may still pass, so true means "maybe visible".
bool CameraView::Intersects(const FrustumPlanes& planes, const Bounds& box) {
    const glm::vec3 c = box.center, e = box.extents;
    for (const Plane& p : planes) {
        float r = glm::dot(e, glm::abs(p.normal));
        if (p.SignedDistance(c) < -r) return false;
    }
    return true;
}

glm::vec3 CameraView::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    float depth = glm::dot(world - position, Forward());
    // In perspective, w is 0 in the plane of the camera and the division would fail, so x and y
    // are placeholders. Points behind the camera still get pixels, so check that z is positive.
    if (std::abs(clip.w) < 1e-12f) return {0, 0, depth};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    glm::ivec4 r = PixelRect();
    glm::vec4 px(r);
    return {px.x + (ndc.x * 0.5f + 0.5f) * px.z, px.y + (ndc.y * 0.5f + 0.5f) * px.w, depth};
}

glm::vec3 CameraView::ScreenToWorldPoint(glm::vec3 screen) const {
    Ray ray = ScreenPointToRay(glm::vec2(screen));
    // Walk along the ray until the point is z in front of the camera.
    float along = glm::dot(ray.direction, Forward());
    // Orthographic rays start on the near plane and run along Forward, so nearClip is already
    // covered.
    if (orthographic) return ray.origin + ray.direction * (screen.z - nearClip);
    // Off-centre rays must go farther to reach depth z: with along at 0.8, a depth of 8 takes 10
    // metres.
    return position + ray.direction * (screen.z / along);
}

Ray CameraView::ScreenPointToRay(glm::vec2 screen) const {
    glm::ivec4 r = PixelRect();
    glm::vec4 px(r);
    glm::vec2 ndc((screen.x - px.x) / px.z * 2 - 1, (screen.y - px.y) / px.w * 2 - 1);
    glm::mat4 inv = glm::inverse(ViewProjection());
    glm::vec4 nearP = inv * glm::vec4(ndc, -1, 1);
    glm::vec4 farP = inv * glm::vec4(ndc, 1, 1);
    glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
    return {a, glm::normalize(b - a)};
}

}  // namespace clackrun
