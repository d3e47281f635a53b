#pragma once
// A baked navigation mesh: square tiles of convex polygons, plus the off-mesh
// links that join places no one can walk between. Queries and agents share it
// through a shared_ptr, so a mesh lives until the last of them lets it go, even
// when the surface that baked it is destroyed first.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class dtNavMesh;

namespace clackrun {

// What a mesh was baked for. Kept with the mesh: queries size their searches by it.
struct NavAgentShape {
    float radius = 0.5f;     // metres
    float height = 2.0f;     // metres
    float maxClimb = 0.75f;  // metres: the highest step walked up
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavAgentShape& AgentShape() const { return shape_; }
    int TileCount() const;
    int PolygonCount() const;  // walkable polygons, links not counted
    int LinkCount() const;
    // Bounds of every tile, world space.
    glm::vec3 BoundsMin() const { return boundsMin_; }
    glm::vec3 BoundsMax() const { return boundsMax_; }

    // Every walkable polygon's outline as world-space segments, for debug pictures.
    std::vector<std::pair<glm::vec3, glm::vec3>> Outline() const;
    // The baked data as bytes, for a baked file. FromBytes returns null for data
    // it cannot read.
    std::vector<uint8_t> ToBytes() const;
    static std::shared_ptr<NavMesh> FromBytes(std::span<const uint8_t> bytes);

    // The engine's own queries use this; the mesh keeps ownership.
    const dtNavMesh* Detour() const { return mesh_; }

private:
    friend class NavMeshBuilder;
    struct Tile {
        int x = 0, y = 0;
        std::vector<uint8_t> data;
    };
    NavMesh() = default;
    // Builds the runtime mesh from tiles_. False when Detour refuses the data.
    bool Load(glm::vec3 origin, float tileWidth);

    NavAgentShape shape_;
    glm::vec3 origin_{0};
    float tileWidth_ = 0;  // metres
    glm::vec3 boundsMin_{0}, boundsMax_{0};
    std::vector<Tile> tiles_;
    dtNavMesh* mesh_ = nullptr;
};

}  // namespace clackrun
