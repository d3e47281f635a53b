/*
 * Appends boxes, spheres, capsules and indexed meshes, as world-space triangles, to one set of
 * vertices, indices and areas. The shape methods pass their points through the matrix and write
 * indices offset by the vertex count at entry, so triangles already present stay valid. The bake
 * takes a face's normal from its corner order, so the shapes swap corners when the matrix mirrors.
 * One area goes in per triangle, which keeps areas in step with the index triples.
 */
#include "engine/navigation/NavGeometry.h"

#include <glm/gtc/constants.hpp>

namespace clackrun {

namespace {

// The fourth component of 1 lets the matrix's translation apply.
glm::vec3 Place(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// A mirroring matrix turns every face inside out; swapping two corners keeps
// front faces front.
bool Mirrors(const glm::mat4& m) {
    // Scale (-1, 1, 1) gives -1 and mirrors; scale (-1, -1, 1) gives +1, which is a plain half
    // turn and needs no swap.
    return glm::determinant(glm::mat3(m)) < 0;
}

// Points on a sphere in rings from the top pole to the bottom one. Rings at or
// above the equator move up by lift, the rest down by lift: a capsule.
void AddRoundShape(NavGeometry& g, const glm::mat4& m, glm::vec3 center, float radius, float lift, int axis, int area) {
    constexpr int kRings = 8;      // pole to pole
    constexpr int kSegments = 12;  // around
    auto point = [&](int ring, int seg) {
        float polar = glm::pi<float>() * float(ring) / kRings;
        float around = glm::two_pi<float>() * float(seg) / kSegments;
        glm::vec3 local(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
        local *= radius;
        // Ring 4 of 8 is the equator and moves up, ring 5 moves down, so the band between them
        // stretches into the capsule's side.
        local.y += ring * 2 <= kRings ? lift : -lift;
        // Turn Y onto the requested axis.
        if (axis == 0) local = glm::vec3(local.y, local.z, local.x);
        // Both axis changes rotate the three coordinates in a cycle, which never mirrors, so the
        // winding below holds for each axis.
        if (axis == 2) local = glm::vec3(local.z, local.x, local.y);
        return Place(m, center + local);
    };
    bool flip = Mirrors(m);
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            // Segment 12 comes round to segment 0, so the last quad closes the ring. At the poles
            // one triangle of each quad shrinks to practically nothing.
            glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s), d = point(r + 1, s + 1);
            // Clockwise seen from outside.
            if (flip) {
                g.AddTriangle(a, c, b, area);
                g.AddTriangle(b, c, d, area);
            } else {
                g.AddTriangle(a, b, c, area);
                g.AddTriangle(b, d, c, area);
            }
        }
    }
}

}  // namespace

void NavGeometry::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area) {
    auto base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(uint8_t(area));
}

void NavGeometry::AddBox(const glm::mat4& m, glm::vec3 center, glm::vec3 size, int area) {
    glm::vec3 h = size * 0.5f;
    auto base = uint32_t(vertices.size());
    // Bit 0 of i picks +x, bit 1 +y and bit 2 +z, so corner 6 is (-x, +y, +z). The face table
    // below depends on this numbering.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        vertices.push_back(Place(m, center + corner));
    }
    // Each face as two triangles, clockwise seen from outside.
    static constexpr uint32_t kFaces[6][4] = {
        {2, 6, 7, 3},  // +Y
        {0, 1, 5, 4},  // -Y
        {1, 3, 7, 5},  // +X
        {0, 4, 6, 2},  // -X
        {4, 5, 7, 6},  // +Z
        {0, 2, 3, 1},  // -Z
    };
    bool flip = Mirrors(m);
    for (const auto& f : kFaces) {
        uint32_t q[4] = {base + f[0], base + f[1], base + f[2], base + f[3]};
        // Reverses the cycle 0, 1, 2, 3 to 0, 3, 2, 1 and keeps the diagonal from 0 to 2.
        if (flip) std::swap(q[1], q[3]);
        indices.insert(indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        areas.insert(areas.end(), 2, uint8_t(area));
    }
}

void NavGeometry::AddSphere(const glm::mat4& m, glm::vec3 center, float radius, int area) {
    AddRoundShape(*this, m, center, radius, 0, 1, area);
}

void NavGeometry::AddCapsule(const glm::mat4& m, glm::vec3 center, float radius, float height, int axis, int area) {
    // The distance from the middle to each cap's centre: height 2 and radius 0.5 give 0.5. A
    // height under the diameter gives 0, hence a sphere.
    float lift = std::max(0.0f, height * 0.5f - radius);
    AddRoundShape(*this, m, center, radius, lift, axis, area);
}

void NavGeometry::AddMesh(const glm::mat4& m, const std::vector<glm::vec3>& meshVertices,
                          const std::vector<uint32_t>& meshIndices, int area) {
    auto base = uint32_t(vertices.size());
    for (glm::vec3 v : meshVertices) vertices.push_back(Place(m, v));
    bool flip = Mirrors(m);
    for (size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        uint32_t a = meshIndices[i], b = meshIndices[i + 1], c = meshIndices[i + 2];
        // Skips the triangle together with its area, so the two arrays stay aligned.
        if (a >= meshVertices.size() || b >= meshVertices.size() || c >= meshVertices.size()) continue;
        if (flip) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
        areas.push_back(uint8_t(area));
    }
}

// Indices shift by our old vertex count. other must be a different object, since its arrays are
// read while ours grow.
void NavGeometry::Append(const NavGeometry& other) {
    auto base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

}  // namespace clackrun
