/*
 * Turns the path of a moving point into a strip of triangles facing the camera. Update drops old
 * points at the front of the queue and adds or moves the head at the back; BuildMesh reads that
 * queue and writes two vertices per point. Both need times from the same clock, since age sets
 * width and colour.
 */
#include "engine/render/Ribbon.h"

#include <algorithm>

namespace clackrun {

void Ribbon::Update(glm::vec3 position, double now) {
    while (!points_.empty() && now - points_.front().time > lifetime) points_.pop_front();
    // Old points are dropped before this, so a ribbon that stops emitting still fades away.
    if (!emitting) return;
    // Measured from the point before the head: with points at 0 and 0.06 and a spacing of 0.1, a
    // step to 0.12 leaves 0.06 in place and adds a new head.
    if (points_.size() < 2 || glm::distance(points_[points_.size() - 2].position, position) >= minVertexDistance) {
        points_.push_back({position, now});
    } else {
        // The head slides with the point until it is far enough to leave a new one.
        points_.back() = {position, now};
    }
}

void Ribbon::BuildMesh(Mesh& mesh, glm::vec3 cameraPosition, double now) const {
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.indices.clear();
    const size_t n = points_.size();
    if (n >= 2) {
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3 p = points_[i].position;
            glm::vec3 along = i + 1 < n ? points_[i + 1].position - p : p - points_[i - 1].position;
            glm::vec3 toCamera = cameraPosition - p;
            glm::vec3 side = glm::cross(along, toCamera);
            float len = glm::length(side);
            // The cross product vanishes when neighbours coincide or the strip runs straight at
            // the camera; a fixed axis then avoids dividing by zero.
            side = len > 1e-8f ? side / len : glm::vec3(1, 0, 0);
            // Age 0 at the head, 1 when the point is about to drop.
            float age =
                lifetime > 0 ? std::clamp(static_cast<float>((now - points_[i].time) / lifetime), 0.0f, 1.0f) : 0;
            float width = startWidth + (endWidth - startWidth) * age;
            glm::vec4 color = startColor + (endColor - startColor) * age;
            glm::vec3 normal = len > 1e-8f ? glm::normalize(toCamera) : glm::vec3(0, 1, 0);
            float v = static_cast<float>(i) / static_cast<float>(n - 1);
            mesh.positions.push_back(p - side * width * 0.5f);
            mesh.positions.push_back(p + side * width * 0.5f);
            mesh.normals.insert(mesh.normals.end(), {normal, normal});
            mesh.uvs.insert(mesh.uvs.end(), {glm::vec2(0, v), glm::vec2(1, v)});
            mesh.colors.insert(mesh.colors.end(), {color, color});
        }
        for (uint32_t i = 0; i + 1 < n; ++i) {
            // Point i owns vertices 2i and 2i + 1, so three points give 12 indices.
            uint32_t a = i * 2;
            // Drawn double-sided: the strip may twist either way towards the camera.
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    mesh.Finish();
}

}  // namespace clackrun
