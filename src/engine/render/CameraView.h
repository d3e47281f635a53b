#pragma once
// What a camera sees, as plain numbers: the renderer draws from it and the camera
// component keeps one in step with its transform. Left-handed, looking along its
// own +Z; screen points are pixels from the lower left of the target.
#include "engine/core/Math.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>

namespace clackrun {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Points with dot(normal, p) + distance >= 0 are on the inner side.
struct Plane {
    glm::vec3 normal{0, 1, 0};
    float distance = 0;
    float SignedDistance(glm::vec3 p) const { return glm::dot(normal, p) + distance; }
};

using FrustumPlanes = std::array<Plane, 6>;  // left, right, bottom, top, near, far

class CameraView {
public:
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;   // metres
    float farClip = 400;     // metres
    bool orthographic = false;
    float orthographicSize = 5;               // half the view's height, metres
    glm::vec4 viewport{0, 0, 1, 1};           // x, y, width, height as shares of the target
    glm::vec4 clearColor{0.5f, 0.75f, 1, 1};  // used when the sky is off
    float detailBias = 1;                     // above 1 keeps detailed meshes farther away
    glm::ivec2 targetSize{1280, 720};         // pixels of the whole target

    glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return rotation * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return rotation * glm::vec3(0, 1, 0); }
    // Points the camera at a target, keeping world up as up.
    void LookAt(glm::vec3 target, glm::vec3 up = glm::vec3(0, 1, 0));

    // The viewport in pixels: x, y (lower left), width, height.
    glm::ivec4 PixelRect() const;
    float Aspect() const;
    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }

    FrustumPlanes Frustum() const;
    static bool Intersects(const FrustumPlanes& planes, const Bounds& box);

    // x, y in pixels from the target's lower left; z is the distance in front of the camera (metres).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The ray from the near plane through a screen point (pixels, lower left origin).
    Ray ScreenPointToRay(glm::vec2 screen) const;
    // A screen point at a distance z in front of the camera back into the world.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
};

}  // namespace clackrun
