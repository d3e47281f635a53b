#pragma once
// A strip that follows a moving point and fades out behind it: the trail. It keeps
// the points it passed with their times and rebuilds a camera-facing mesh on demand.
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <deque>

namespace clackrun {

class Ribbon {
public:
    float lifetime = 0.5f;           // seconds a point stays
    float minVertexDistance = 0.1f;  // metres between kept points
    float startWidth = 0.4f;         // metres, at the head
    float endWidth = 0.0f;           // metres, at the tail
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1, 1, 1, 0};
    bool emitting = true;

    // Feeds the followed point's position at a time (seconds, any steady clock).
    void Update(glm::vec3 position, double now);
    void Clear() { points_.clear(); }
    int PointCount() const { return static_cast<int>(points_.size()); }

    // Writes the strip into mesh (replacing its contents), facing the camera position.
    // An empty mesh when fewer than two points are alive.
    void BuildMesh(Mesh& mesh, glm::vec3 cameraPosition, double now) const;

private:
    struct Point {
        glm::vec3 position;
        double time;
    };
    std::deque<Point> points_;  // oldest first; the last one is the head and tracks the point
};

}  // namespace clackrun
