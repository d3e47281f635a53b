#pragma once
// Triangle geometry in the engine's conventions: left-handed, clockwise faces are
// front. A mesh is plain data; the renderer uploads it on first use and again
// whenever Version() changes, and forgets its copy when the mesh dies.
//
// As a content asset (models/<Name>.json) a mesh is a list of shape parts and its
// triangles are generated the first time it is needed:
//   {"type": "Mesh", "parts": [{"shape": "keycap", "size": [0.5, 0.3, 0.5]}]}
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace clackrun {

// One generated shape and its placement; which numbers matter depends on the shape.
struct MeshPart {
    static void Describe(Type<MeshPart>& type);

    // box, roundedBox, keycap, cylinder, cone, sphere, capsule, plane, quad, torus, arrow
    std::string shape = "box";
    Vec3 size{1, 1, 1};          // metres: box, roundedBox, keycap, plane (x, z), quad (x, y)
    float radius = 0.5f;         // metres: round shapes; the torus ring
    float height = 1;            // metres: cylinder, cone, capsule; arrow length
    float cornerRadius = 0.06f;  // metres: roundedBox, keycap
    float tube = 0.15f;          // metres: torus
    float taper = 0.82f;         // keycap top as a share of its base
    float bevel = 0.05f;         // metres: keycap top edge
    float dish = 0.012f;         // metres: keycap top hollow
    int segments = 0;            // 0 for the shape's own default
    int rings = 0;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler degrees
    Vec3 scale{1, 1, 1};
    Color color = Color::White();
};

class Mesh final : public Asset {
public:
    static void Describe(Type<Mesh>& type);

    std::vector<MeshPart> parts;  // authored; generates the arrays below when they are empty

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position, unit length
    std::vector<glm::vec2> uvs;      // one per position; outside 0..1 means "no letter here"
    std::vector<glm::vec4> colors;   // one per position, linear RGBA; white when empty
    std::vector<uint32_t> indices;   // three per triangle

    // Generates the triangles from parts if that has not happened yet.
    void EnsureBuilt();

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    const Bounds& GetBounds() const { return bounds_; }

    // Call after editing the arrays: fills missing channels, recomputes the bounds
    // and bumps the version so a drawn copy is refreshed.
    void Finish();
    void RecalculateNormals();
    // Turns each triangle so its clockwise face looks along its vertex normals.
    void OrientToNormals();
    // Adds another mesh's triangles, moved by a transform and tinted by a colour.
    void Append(const Mesh& other, const glm::mat4& transform, glm::vec4 tint = glm::vec4(1.0f));

    uint64_t Version() const { return version_; }

private:
    void Validation(ValidationReport& report) const;

    Bounds bounds_;
    uint64_t version_ = 0;
};

// The box around a box after a transform (the hull of its eight corners).
Bounds TransformedBounds(const Bounds& box, const glm::mat4& m);

}  // namespace clackrun
