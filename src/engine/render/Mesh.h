#pragma once
// Triangle geometry in the engine's conventions: left-handed, clockwise faces are
// front. A mesh is plain data; the renderer uploads it on first use and again
// whenever Version() changes, and forgets its copy when the mesh dies.
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace clackrun {

class Mesh final : public Object {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position, unit length
    std::vector<glm::vec2> uvs;      // one per position; outside 0..1 means "no letter here"
    std::vector<glm::vec4> colors;   // one per position, linear RGBA; white when empty
    std::vector<uint32_t> indices;   // three per triangle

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
    Bounds bounds_;
    uint64_t version_ = 0;
};

}  // namespace clackrun
