#pragma once
// Searches on one navigation mesh: paths, nearest points, rays along the ground
// and random points. A query keeps the mesh alive and owns its search memory, so
// it is not shared between threads; make one per user.
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class dtNavMeshQuery;

namespace clackrun {

enum class NavPathStatus {
    Complete,  // reaches the end
    Partial,   // ends at the reachable point nearest the end
    Invalid,   // an end is off the mesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;  // start and end included; empty when invalid
    float Length() const;            // metres along the corners
};

struct NavHit {
    glm::vec3 position{0};
    float distance = 0;    // metres from the point asked about
    uint32_t polygon = 0;  // the mesh polygon it lies on
};

struct NavRaycastHit {
    bool hit = false;       // false: the whole line is walkable
    glm::vec3 position{0};  // where the line leaves the mesh, or its end
    glm::vec3 normal{0};    // of the edge hit, horizontal
    float distance = 0;     // metres along the ground from the start
};

class NavMeshQuery {
public:
    // Projection of a destination: points up to this far above the mesh drop
    // straight down onto it.
    static constexpr float kDropHeight = 3.0f;  // metres

    explicit NavMeshQuery(std::shared_ptr<const NavMesh> mesh, int maxSearchNodes = 4096);
    ~NavMeshQuery();
    NavMeshQuery(const NavMeshQuery&) = delete;
    NavMeshQuery& operator=(const NavMeshQuery&) = delete;

    const std::shared_ptr<const NavMesh>& Mesh() const { return mesh_; }

    // The nearest mesh point within maxDistance (metres, straight line).
    std::optional<NavHit> SamplePosition(glm::vec3 point, float maxDistance, uint32_t areaMask = kNavAllAreas);
    // Where a destination lands on the mesh: straight down when the point is at
    // most kDropHeight above a polygon, else the nearest point within twice the
    // agent's radius (at least half a metre) around it.
    std::optional<NavHit> ProjectDestination(glm::vec3 point, uint32_t areaMask = kNavAllAreas);
    // Ends are projected as destinations; an end that does not project makes
    // the path invalid.
    NavPath FindPath(glm::vec3 start, glm::vec3 end, uint32_t areaMask = kNavAllAreas);
    // Walks the ground from start (projected) toward end. A start off the mesh
    // is a hit at the start.
    NavRaycastHit Raycast(glm::vec3 start, glm::vec3 end, uint32_t areaMask = kNavAllAreas);
    // A point spread evenly over the area of the mesh. random01 returns values in
    // [0, 1]; the same sequence gives the same point.
    std::optional<glm::vec3> FindRandomPoint(const std::function<float()>& random01, uint32_t areaMask = kNavAllAreas);

    // The polygons from start to end (or to the reachable polygon nearest it), and
    // the point reached. Complete or Partial; Invalid leaves polygons empty.
    NavPathStatus FindCorridor(const NavHit& start, const NavHit& end, uint32_t areaMask,
                               std::vector<uint32_t>& polygons, glm::vec3& reached);
    // The turning points of a corridor from start to end, both included.
    // linkAt, when given, gets per corner the link polygon that starts there, or 0.
    void Corners(glm::vec3 start, glm::vec3 end, const std::vector<uint32_t>& polygons, std::vector<glm::vec3>& out,
                 std::vector<uint32_t>* linkAt = nullptr, int maxCorners = 256);

    // The engine's agents share the searcher.
    dtNavMeshQuery* Detour() { return query_; }

private:
    std::shared_ptr<const NavMesh> mesh_;
    dtNavMeshQuery* query_ = nullptr;
    std::vector<uint8_t> cornerFlags_;
    std::vector<uint32_t> cornerRefs_;
};

}  // namespace clackrun
