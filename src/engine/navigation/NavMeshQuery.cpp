/*
 * Answers navigation questions by turning world points into polygons and searching between them
 * with Detour. FindPath chains the steps: ProjectDestination finds a polygon for each end,
 * FindCorridor finds the polygons between them, and Corners reduces those to turning points.
 * Raycast starts from the same projection, while FindRandomPoint walks the mesh tiles itself. The
 * searcher and the corner buffers are reused from call to call.
 */
#include "engine/navigation/NavMeshQuery.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>

namespace clackrun {

namespace {

// Upper limit on a corridor. A longer one is filled from the start and cut off, so its last
// polygon is not the goal and FindCorridor reports Partial.
constexpr int kMaxCorridor = 2048;  // polygons

// A polygon passes when its flags share at least one bit with the mask. Detour's flags are 16 bits
// wide, so higher mask bits are dropped.
dtQueryFilter Filter(uint32_t areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(uint16_t(areaMask & 0xffffu));
    f.setExcludeFlags(0);
    return f;
}

// Detour takes points as three floats in a row, which is how glm lays out x, y and z.
const float* F(const glm::vec3& v) {
    return &v.x;
}
float* F(glm::vec3& v) {
    return &v.x;
}

// Gathers the polygons of a box query. Detour may call process several times with a batch each, so
// it appends instead of overwriting.
class Collect : public dtPolyQuery {
public:
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        found.insert(found.end(), refs, refs + count);
    }
    std::vector<dtPolyRef> found;
};

}  // namespace

float NavPath::Length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
}

// The body must read mesh_, since the parameter has already been moved from. With a null mesh the
// searcher stays uninitialised, and the methods that search test mesh_ first.
NavMeshQuery::NavMeshQuery(std::shared_ptr<const NavMesh> mesh, int maxSearchNodes) : mesh_(std::move(mesh)) {
    query_ = dtAllocNavMeshQuery();
    if (mesh_ && mesh_->Detour()) query_->init(mesh_->Detour(), maxSearchNodes);
}

NavMeshQuery::~NavMeshQuery() {
    // Runs before the members are destroyed, so the mesh still exists while its searcher is freed.
    dtFreeNavMeshQuery(query_);
}

std::optional<NavHit> NavMeshQuery::SamplePosition(glm::vec3 point, float maxDistance, uint32_t areaMask) {
    if (!mesh_ || maxDistance < 0) return std::nullopt;
    dtQueryFilter filter = Filter(areaMask);
    Collect polys;
    glm::vec3 extents(maxDistance);
    // The box is only a first pass. Its corners reach beyond maxDistance, so the distance test
    // below trims them: with maxDistance 1, a point 0.9 m off in both x and z is 1.27 m away and
    // is dropped.
    query_->queryPolygons(F(point), F(extents), &filter, &polys);
    std::optional<NavHit> best;
    for (dtPolyRef ref : polys.found) {
        glm::vec3 closest;
        if (dtStatusFailed(query_->closestPointOnPoly(ref, F(point), F(closest), nullptr))) continue;
        float d = glm::distance(closest, point);
        if (d <= maxDistance && (!best || d < best->distance)) best = NavHit{closest, d, ref};
    }
    return best;
}

std::optional<NavHit> NavMeshQuery::ProjectDestination(glm::vec3 point, uint32_t areaMask) {
    if (!mesh_) return std::nullopt;
    const NavAgentShape& agent = mesh_->AgentShape();
    // A point a little under the surface (a foot on the collider below the
    // voxel-rounded mesh) still lands.
    float up = agent.height * 0.5f;
    // A radius of 0.5 gives 1 m; a radius of 0.2 would give 0.4, so the half metre applies.
    float reach = std::max(agent.radius * 2, 0.5f);
    // Centre and half height are chosen so the box spans from kDropHeight below the point to up
    // above it. For a 2 m agent, up is 1: the centre sits 1 m below the point and the half height
    // is 2, covering -3 to +1.
    glm::vec3 center(point.x, point.y + (up - kDropHeight) * 0.5f, point.z);
    glm::vec3 extents(reach, (up + kDropHeight) * 0.5f, reach);
    dtQueryFilter filter = Filter(areaMask);
    Collect polys;
    query_->queryPolygons(F(center), F(extents), &filter, &polys);
    std::optional<NavHit> over, near;
    bool overBelow = false;
    for (dtPolyRef ref : polys.found) {
        glm::vec3 closest;
        bool inside = false;
        if (dtStatusFailed(query_->closestPointOnPoly(ref, F(point), F(closest), &inside))) continue;
        // The box query matches polygons by their bounds, so a sloped one can overlap the box
        // while its closest point lies outside the height range.
        if (closest.y > point.y + up || closest.y < point.y - kDropHeight) continue;
        float d = glm::distance(closest, point);
        if (inside) {
            // The floor right under the point wins over one above it.
            bool below = closest.y <= point.y + 0.05f;
            // With the point at height 1 and floors at 0 and 1.4, the upper floor is nearer but
            // above the 5 cm tolerance, so the floor at 0 wins. Distance decides only between two
            // floors on the same side.
            if (!over || (below && !overBelow) || (below == overBelow && d < over->distance)) {
                over = NavHit{closest, d, ref};
                overBelow = below;
            }
        } else if (!near || d < near->distance) {
            near = NavHit{closest, d, ref};
        }
    }
    // A polygon straight above or below beats one to the side, even when the side one is nearer.
    return over ? over : near;
}

// Polygon 0 means no polygon, so a default NavHit as either end gives Invalid.
NavPathStatus NavMeshQuery::FindCorridor(const NavHit& start, const NavHit& end, uint32_t areaMask,
                                         std::vector<uint32_t>& polygons, glm::vec3& reached) {
    polygons.clear();
    if (!mesh_ || !start.polygon || !end.polygon) return NavPathStatus::Invalid;
    dtQueryFilter filter = Filter(areaMask);
    polygons.resize(kMaxCorridor);
    int count = 0;
    dtStatus status = query_->findPath(start.polygon, end.polygon, F(start.position), F(end.position), &filter,
                                       polygons.data(), &count, kMaxCorridor);
    if (dtStatusFailed(status) || count == 0) {
        polygons.clear();
        return NavPathStatus::Invalid;
    }
    polygons.resize(size_t(count));
    // Detour also succeeds when the goal cannot be reached, ending at the polygon it got closest
    // with. Comparing the last polygon with the goal tells the two cases apart.
    if (polygons.back() == end.polygon) {
        reached = end.position;
        return NavPathStatus::Complete;
    }
    query_->closestPointOnPoly(polygons.back(), F(end.position), F(reached), nullptr);
    return NavPathStatus::Partial;
}

void NavMeshQuery::Corners(glm::vec3 start, glm::vec3 end, const std::vector<uint32_t>& polygons,
                           std::vector<glm::vec3>& out, std::vector<uint32_t>* linkAt, int maxCorners) {
    out.clear();
    if (linkAt) linkAt->clear();
    if (polygons.empty()) return;
    // Agents ask every frame: the scratch space is kept.
    out.resize(static_cast<size_t>(maxCorners));
    cornerFlags_.resize(out.size());
    cornerRefs_.resize(out.size());
    int count = 0;
    // Pulls a string tight through the corridor, so corners appear where the path bends. Output
    // stops at maxCorners, and a path with more keeps its first ones.
    query_->findStraightPath(F(start), F(end), polygons.data(), int(polygons.size()), F(out[0]), cornerFlags_.data(),
                             cornerRefs_.data(), &count, maxCorners);
    out.resize(size_t(count));
    if (linkAt) {
        for (size_t i = 0; i < out.size(); ++i)
            linkAt->push_back(cornerFlags_[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION ? cornerRefs_[i] : 0);
    }
}

NavPath NavMeshQuery::FindPath(glm::vec3 start, glm::vec3 end, uint32_t areaMask) {
    NavPath path;
    std::optional<NavHit> from = ProjectDestination(start, areaMask), to = ProjectDestination(end, areaMask);
    if (!from || !to) return path;
    std::vector<uint32_t> polygons;
    glm::vec3 reached;
    path.status = FindCorridor(*from, *to, areaMask, polygons, reached);
    if (path.status != NavPathStatus::Invalid) Corners(from->position, reached, polygons, path.corners);
    return path;
}

// A failed projection reports a hit with zero distance and a zero normal, so callers should not
// count on a unit normal.
NavRaycastHit NavMeshQuery::Raycast(glm::vec3 start, glm::vec3 end, uint32_t areaMask) {
    NavRaycastHit result;
    std::optional<NavHit> from = ProjectDestination(start, areaMask);
    if (!from) {
        result.hit = true;
        result.position = start;
        return result;
    }
    dtQueryFilter filter = Filter(areaMask);
    constexpr int kMaxVisited = 256;
    dtPolyRef visited[kMaxVisited];
    int count = 0;
    float t = 0;
    glm::vec3 normal(0);
    query_->raycast(from->polygon, F(from->position), F(end), &filter, &t, F(normal), visited, &count, kMaxVisited);
    glm::vec3 s = from->position;
    // Detour sets t to FLT_MAX when the ray reaches the end without meeting an edge. Otherwise t
    // is a fraction of the line: 0.3 on a 10 m line stops 3 m along.
    result.hit = t != FLT_MAX;
    result.position = result.hit ? s + (end - s) * t : end;
    result.normal = normal;
    // The line is straight and does not follow the ground, so the height is taken from the last
    // polygon crossed.
    if (count > 0) query_->getPolyHeight(visited[count - 1], F(result.position), &result.position.y);
    result.distance = glm::distance(s, result.position);
    return result;
}

std::optional<glm::vec3> NavMeshQuery::FindRandomPoint(const std::function<float()>& random01, uint32_t areaMask) {
    if (!mesh_) return std::nullopt;
    const dtNavMesh& nav = *mesh_->Detour();
    struct Candidate {
        dtPolyRef ref;
        const dtMeshTile* tile;
        const dtPoly* poly;
        float upTo;  // running area, square metres
    };
    std::vector<Candidate> candidates;
    float total = 0;
    auto triArea = [](const float* a, const float* b, const float* c) {
        // Area as seen from above, from x and z only, so a slope counts by its footprint.
        return std::abs((b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2])) * 0.5f;
    };
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (!tile || !tile->header) continue;
        dtPolyRef base = nav.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly* poly = &tile->polys[p];
            if (poly->getType() != DT_POLYTYPE_GROUND || !(poly->flags & areaMask)) continue;
            float area = 0;
            const float* v0 = &tile->verts[poly->verts[0] * 3];
            for (int k = 2; k < poly->vertCount; ++k)
                area += triArea(v0, &tile->verts[poly->verts[k - 1] * 3], &tile->verts[poly->verts[k] * 3]);
            // Also guarantees at least one triangle in each candidate, which the upTo.size() - 1
            // below depends on.
            if (area <= 0) continue;
            total += area;
            candidates.push_back({base | dtPolyRef(p), tile, poly, total});
        }
    }
    if (candidates.empty()) return std::nullopt;
    float pick = std::clamp(random01(), 0.0f, 1.0f) * total;
    // Picks a polygon in proportion to its area. Areas 2 and 6 give running sums 2 and 8; a draw
    // of 0.5 picks 4, which falls in the second.
    auto it = std::lower_bound(candidates.begin(), candidates.end(), pick,
                               [](const Candidate& c, float v) { return c.upTo < v; });
    if (it == candidates.end()) --it;
    const Candidate& c = *it;
    // A triangle of the polygon's fan by area, then a point evenly inside it.
    const float* v0 = &c.tile->verts[c.poly->verts[0] * 3];
    std::vector<float> upTo;
    float sum = 0;
    for (int k = 2; k < c.poly->vertCount; ++k) {
        sum += triArea(v0, &c.tile->verts[c.poly->verts[k - 1] * 3], &c.tile->verts[c.poly->verts[k] * 3]);
        upTo.push_back(sum);
    }
    float t = std::clamp(random01(), 0.0f, 1.0f) * sum;
    size_t tri = size_t(std::lower_bound(upTo.begin(), upTo.end(), t) - upTo.begin());
    tri = std::min(tri, upTo.size() - 1);
    glm::vec3 a(v0[0], v0[1], v0[2]);
    // Triangle tri of the fan is made of vertices 0, tri + 1 and tri + 2.
    const float* pb = &c.tile->verts[c.poly->verts[tri + 1] * 3];
    const float* pc = &c.tile->verts[c.poly->verts[tri + 2] * 3];
    glm::vec3 b(pb[0], pb[1], pb[2]), cc(pc[0], pc[1], pc[2]);
    // The square root keeps points from crowding at corner a: the part of the triangle within
    // fraction s of a holds s squared of the area, so a draw of 0.25 must give s = 0.5. These are
    // the last of four draws, whose order fixes the point for a given sequence.
    float s = std::sqrt(std::clamp(random01(), 0.0f, 1.0f)), u = std::clamp(random01(), 0.0f, 1.0f);
    glm::vec3 point = a * (1 - s) + b * (s * (1 - u)) + cc * (s * u);
    query_->getPolyHeight(c.ref, F(point), &point.y);
    return point;
}

}  // namespace clackrun
