#pragma once
// Bakes a navigation mesh from a triangle soup. Returns when done; tiles may
// bake on short-lived worker threads meanwhile. Keeps nothing: the result owns
// all it needs.
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace clackrun {

struct NavBakeSettings {
    NavAgentShape agent;
    float maxSlope = 45.0f;             // degrees: steeper faces are not walked on
    float cellSize = 0.1667f;           // metres, the horizontal voxel: a third of the radius
    float cellHeight = 0.0833f;         // metres, the vertical voxel
    float tileSize = 51.2f;             // metres; a tile holds at most 65,535 vertices
    float minRegionArea = 2.0f;         // square metres: smaller islands are dropped
    float mergeRegionArea = 20.0f;      // square metres: smaller regions join a neighbour
    float maxEdgeLength = 12.0f;        // metres along the outline, 0 for no limit
    float maxEdgeError = 1.3f;          // cells: how far an outline may stray from the voxels
    float detailSampleDistance = 1.0f;  // metres between height samples; at least six cells
    float detailMaxError = 0.1f;        // metres
    int threads = 4;                    // tiles baked at once; the result does not depend on it
};

// A link between two points of the mesh that are not joined by walking: a jump
// or a drop. Its ends snap to the mesh within radius.
struct NavLinkDesc {
    glm::vec3 start{0};
    glm::vec3 end{0};
    float radius = 0.5f;  // metres
    bool bidirectional = true;
    int area = kNavAreaWalkable;
    uint32_t userId = 0;  // handed back when an agent crosses it
};

struct NavBakeStats {
    int tiles = 0;  // tiles that hold polygons
    int polygons = 0;
    int regions = 0;  // summed over tiles
    long cells = 0;   // grid columns rasterised, summed over tiles
};

class NavMeshBuilder {
public:
    // Returns null, with an error logged, when the geometry gives nothing walkable
    // or a tile overflows. stats, when given, is filled either way.
    static std::shared_ptr<NavMesh> Bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                         const std::vector<NavLinkDesc>& links = {}, NavBakeStats* stats = nullptr);
};

}  // namespace clackrun
