#pragma once
// Triangles a navigation mesh is baked from, in world space (metres). A face is
// front when it is clockwise seen from outside, as everywhere in the engine, so a
// floor's upper faces are clockwise seen from above.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace clackrun {

// Navigation areas: a bake or a query names them by index 0..15; masks have one
// bit per area.
constexpr int kNavAreaWalkable = 0;
constexpr int kNavAreaNotWalkable = 1;  // solid, never walked on
constexpr int kNavAreaJump = 2;
constexpr int kNavAreaCount = 16;
constexpr uint32_t kNavAllAreas = 0xffffffffu;

struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three a triangle
    std::vector<uint8_t> areas;     // one a triangle

    size_t TriangleCount() const { return areas.size(); }
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area = kNavAreaWalkable);
    // Shapes in their owner's local space, placed by localToWorld.
    void AddBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size, int area = kNavAreaWalkable);
    void AddSphere(const glm::mat4& localToWorld, glm::vec3 center, float radius, int area = kNavAreaWalkable);
    // axis: 0 = X, 1 = Y, 2 = Z. height is end to end, caps included.
    void AddCapsule(const glm::mat4& localToWorld, glm::vec3 center, float radius, float height, int axis = 1,
                    int area = kNavAreaWalkable);
    void AddMesh(const glm::mat4& localToWorld, const std::vector<glm::vec3>& meshVertices,
                 const std::vector<uint32_t>& meshIndices, int area = kNavAreaWalkable);
    void Append(const NavGeometry& other);
};

// Anything that puts its shape into a bake: colliders, authored meshes. A surface
// collects every source in its scope, so a collider class only implements this.
class NavGeometrySource {
public:
    virtual ~NavGeometrySource() = default;
    // Appends world-space triangles. Called on the main thread during a bake.
    virtual void CollectNavGeometry(NavGeometry& out) const = 0;
};

}  // namespace clackrun
