#pragma once
// An axis-aligned box in whatever space its user says (mesh-local or world).
#include <glm/glm.hpp>

#include <algorithm>
#include <limits>

namespace clackrun {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Bounds FromCenterSize(glm::vec3 center, glm::vec3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    // An inverted box that any Encapsulate replaces.
    static Bounds Empty() {
        constexpr float inf = std::numeric_limits<float>::infinity();
        return {glm::vec3(inf), glm::vec3(-inf)};
    }

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }

    void Encapsulate(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b) {
        if (b.IsEmpty()) return;
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    // Squared distance from a point to the box; 0 inside it.
    float SqrDistance(glm::vec3 p) const {
        glm::vec3 d = glm::max(glm::max(min - p, p - max), glm::vec3(0.0f));
        return glm::dot(d, d);
    }
    bool Contains(glm::vec3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // The box around this box after a transform (the eight corners' hull).
    Bounds Transformed(const glm::mat4& m) const {
        glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.0f));
        glm::vec3 e = Extents();
        glm::vec3 r{0.0f};
        for (int i = 0; i < 3; ++i) r += glm::abs(glm::vec3(m[i])) * e[i];
        return {c - r, c + r};
    }
};

}  // namespace clackrun
