/*
 * Bakes triangles into a tiled navigation mesh: Recast turns each tile's triangles into polygons
 * and Detour packs them. Bake checks the input, prepares the triangles once, converts metres to
 * cells and has threads run BakeTile over the grid. The threads share that input read-only and
 * write just to their own context and to the result slots they took, so they need no lock. Once
 * they have finished, the calling thread logs the errors, gathers the tiles in grid order and
 * loads the mesh. An empty tile is normal, but one failed tile fails the bake.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/core/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace clackrun {

namespace {

// Recast objects must go back through Recast's own free functions. With this deleter every early
// return in BakeTile releases what it holds.
struct FreeRecast {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, FreeRecast>;

// Recast reports through its context; only errors matter here. Tiles bake on
// worker threads, so errors wait here for the calling thread to log them.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) { enableTimer(false); }
    void Error(std::string text) { errors.push_back(std::move(text)); }
    std::vector<std::string> errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) Error(std::string(msg, size_t(len)));
    }
};

// The soup with each triangle's Recast area worked out once: walkable areas are
// shifted up by one, as Recast's 0 means solid.
struct Soup {
    // Borrowed, so the geometry must stay unchanged until the last tile is baked.
    const NavGeometry* geometry = nullptr;
    std::vector<uint8_t> recastAreas;
    std::vector<glm::vec2> triMin, triMax;  // footprint on the ground, for picking a tile's triangles
    glm::vec3 min{0}, max{0};
};

Soup Prepare(const NavGeometry& g, float maxSlope) {
    Soup s;
    s.geometry = &g;
    // At 45 degrees this is about 0.707. A 30 degree slope has a normal with y 0.866 and passes; a
    // 60 degree one has 0.5 and fails, as do faces that look down.
    float walkableY = std::cos(glm::radians(maxSlope));
    size_t n = g.TriangleCount();
    s.recastAreas.resize(n);
    s.triMin.resize(n);
    s.triMax.resize(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 a = g.vertices[g.indices[i * 3]], b = g.vertices[g.indices[i * 3 + 1]],
                  c = g.vertices[g.indices[i * 3 + 2]];
        // Clockwise from outside means (b - a) x (c - a) points out.
        glm::vec3 normal = glm::cross(b - a, c - a);
        float len = glm::length(normal);
        // The length test comes first so that a triangle without area never divides by zero.
        bool up = len > 0 && normal.y / len > walkableY;
        int area = g.areas[i];
        // Triangles that cannot be walked on stay in the soup as solid, because they still block
        // the space around them. Area 2 is stored as 3; an area of 16 or more becomes solid.
        s.recastAreas[i] = up && area != kNavAreaNotWalkable && area < kNavAreaCount ? uint8_t(area + 1) : RC_NULL_AREA;
        glm::vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        // The y of these pairs holds world z.
        s.triMin[i] = {lo.x, lo.z};
        s.triMax[i] = {hi.x, hi.z};
        s.min = i == 0 ? lo : glm::min(s.min, lo);
        s.max = i == 0 ? hi : glm::max(s.max, hi);
    }
    return s;
}

// Empty data without failed means there was nothing to walk on, which Bake passes over.
struct TileResult {
    std::vector<uint8_t> data;  // empty when the tile holds nothing walkable
    bool failed = false;
    int polygons = 0;
    int regions = 0;
    long cells = 0;
};

// Runs the Recast stages in the order they feed each other: voxels, filters, erosion, regions,
// contours, polygons, height detail, and last Detour's packing. ty counts along world z.
TileResult BakeTile(BakeContext& ctx, const Soup& soup, const rcConfig& base, int tx, int ty,
                    const std::vector<NavLinkDesc>& links, const NavBakeSettings& s) {
    TileResult out;
    rcConfig cfg = base;
    float tileWidth = float(cfg.tileSize) * cfg.cs;
    cfg.bmin[0] = soup.min.x + float(tx) * tileWidth;
    // Starts the grid one and a half cells below the lowest whole cell, so such a floor falls
    // mid-cell, away from rounding trouble. With 0.2 m cells and a floor at 0 the grid starts at
    // -0.3; the floor sits at 1.5 cells and rounds up to 2, which is 0.1. The half cell taken off
    // further down brings it back to 0.
    cfg.bmin[1] = (std::floor(soup.min.y / cfg.ch) - 1.5f) * cfg.ch;
    cfg.bmin[2] = soup.min.z + float(ty) * tileWidth;
    cfg.bmax[0] = cfg.bmin[0] + tileWidth;
    cfg.bmax[1] = soup.max.y;
    cfg.bmax[2] = cfg.bmin[2] + tileWidth;
    // The border lets erosion and outlines see geometry of the neighbours.
    float pad = float(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= pad;
    cfg.bmin[2] -= pad;
    cfg.bmax[0] += pad;
    cfg.bmax[2] += pad;
    // Counts the border on both sides, matching the padded bounds: 128 cells with a border of 5
    // make 138.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    out.cells = long(cfg.width) * cfg.height;

    const NavGeometry& g = *soup.geometry;
    std::vector<int> tris;
    std::vector<uint8_t> areas;
    for (size_t i = 0; i < g.TriangleCount(); ++i) {
        // A triangle that spans several tiles goes into each of them, and one that merely touches
        // the padded bounds is kept.
        if (soup.triMax[i].x < cfg.bmin[0] || soup.triMin[i].x > cfg.bmax[0] || soup.triMax[i].y < cfg.bmin[2] ||
            soup.triMin[i].y > cfg.bmax[2]) {
            continue;
        }
        for (int k = 0; k < 3; ++k) tris.push_back(int(g.indices[i * 3 + size_t(k)]));
        areas.push_back(soup.recastAreas[i]);
    }
    if (areas.empty()) return out;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.failed = true;
        return out;
    }
    // Reads each vec3 as three packed floats. The whole vertex array is passed, so the picked
    // triangles keep their original indices.
    const auto* verts = reinterpret_cast<const float*>(g.vertices.data());
    if (!rcRasterizeTriangles(&ctx, verts, int(g.vertices.size()), tris.data(), areas.data(), int(areas.size()), *solid,
                              cfg.walkableClimb)) {
        out.failed = true;
        return out;
    }
    // This filter comes first because it can make spans walkable again, which would undo the ledge
    // filter's work. It lets the mesh run over low things such as kerbs.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        out.failed = true;
        return out;
    }
    // The compact field replaces the voxels, so their memory is freed early; several threads may
    // each hold a tile.
    solid.reset();
    // Erosion moves the walkable edge in by the agent's radius, so the mesh describes where the
    // agent's centre may go. It has to precede the regions, which are built from what is left.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
        // Monotone regions: twenty times faster than watershed on a long course,
        // at the price of some long thin polygons.
        !rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.failed = true;
        return out;
    }
    out.regions = chf->maxRegions;

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours,
                                      RC_CONTOUR_TESS_WALL_EDGES)) {
        out.failed = true;
        return out;
    }
    if (contours->nconts == 0) return out;
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        out.failed = true;
        return out;
    }
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        out.failed = true;
        return out;
    }
    // Has to return here as an empty tile: Detour refuses to pack one without polygons, and that
    // would count as a failure.
    if (pmesh->npolys == 0) return out;
    // A voxel's top is rounded up to the next cell; the grid is placed so that
    // floors at whole cells come out half a cell high, and here they come down.
    float lift = cfg.ch * 0.5f;
    // Polygon vertices are stored in cells above bmin, so lowering the bounds lowers them all.
    // Detail vertices are world heights and are lowered one by one.
    pmesh->bmin[1] -= lift;
    pmesh->bmax[1] -= lift;
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= lift;
    // Vertex indices have 16 bits and 0xffff is reserved to mean none.
    if (pmesh->nverts >= 0xffff) {
        ctx.Error(fmt::format("tile {},{} has too many vertices; use a smaller tile size", tx, ty));
        out.failed = true;
        return out;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Back from Recast's numbering; a polygon's flag bit is its area, so an
        // area mask is a flag filter.
        int area = pmesh->areas[i] == RC_NULL_AREA ? 0 : pmesh->areas[i] - 1;
        pmesh->areas[i] = uint8_t(area);
        // Area 2 gets flag 4 and area 15 gets 0x8000, the last of the 16 bits, so kNavAreaCount
        // cannot grow without wider flags.
        pmesh->flags[i] = uint16_t(1u << area);
    }

    std::vector<float> linkVerts, linkRadii;
    std::vector<uint16_t> linkFlags;
    std::vector<uint8_t> linkAreas, linkDirs;
    std::vector<uint32_t> linkIds;
    // The arrays run parallel, one entry per link, except linkVerts with six floats: start, then
    // end.
    for (const NavLinkDesc& l : links) {
        linkVerts.insert(linkVerts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        linkRadii.push_back(l.radius);
        // An area out of range is pulled to the nearest valid one, so 20 becomes 15, whereas a
        // triangle with that area turns solid.
        int area = std::clamp(l.area, 0, kNavAreaCount - 1);
        linkFlags.push_back(uint16_t(1u << area));
        linkAreas.push_back(uint8_t(area));
        linkDirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        linkIds.push_back(l.userId);
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour keeps only the links that start in this tile.
    params.offMeshConVerts = linkVerts.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConDir = linkDirs.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = int(links.size());
    params.walkableHeight = s.agent.height;
    params.walkableRadius = s.agent.radius;
    params.walkableClimb = s.agent.maxClimb;
    params.tileX = tx;
    params.tileY = ty;
    // Taken from pmesh and not from cfg, because these bounds have the border removed and the
    // height lowered.
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        ctx.Error(fmt::format("tile {},{} could not be packed", tx, ty));
        out.failed = true;
        return out;
    }
    // Copied so that the mesh owns its bytes in a vector; Detour's buffer has to go back through
    // dtFree.
    out.data.assign(data, data + size);
    dtFree(data);
    out.polygons = pmesh->npolys;
    return out;
}

}  // namespace

// Returns null for unusable input, a failed tile, nothing walkable or a mesh that Load refuses.
// The stats are reset first, and are filled in even when a tile fails.
std::shared_ptr<NavMesh> NavMeshBuilder::Bake(const NavGeometry& geometry, const NavBakeSettings& s,
                                              const std::vector<NavLinkDesc>& links, NavBakeStats* stats) {
    NavBakeStats local;
    NavBakeStats& st = stats ? *stats : local;
    st = {};
    if (geometry.TriangleCount() == 0 || geometry.indices.size() != geometry.TriangleCount() * 3) {
        Log::Error("Navigation bake: no triangles");
        return nullptr;
    }
    // A radius of 0 is allowed and simply erodes nothing.
    if (s.cellSize <= 0 || s.cellHeight <= 0 || s.agent.height <= 0 || s.agent.radius < 0) {
        Log::Error("Navigation bake: cell size, cell height and agent height must be above 0");
        return nullptr;
    }
    Soup soup = Prepare(geometry, s.maxSlope);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so rounding errs on the strict side. With
    // 0.2 m cells a height of 1.9 m takes 10 cells and a climb of 0.75 m takes 3. Recast wants a
    // height of at least 3 cells.
    cfg.walkableHeight = std::max(3, int(std::ceil(s.agent.height / cfg.ch)));
    cfg.walkableClimb = int(std::floor(s.agent.maxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agent.radius / cfg.cs));
    cfg.maxEdgeLen = int(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    // Areas divide by the cell's area, not its side: 2 square metres at 0.3 m cells are 22 cells.
    cfg.minRegionArea = int(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = int(s.mergeRegionArea / (cfg.cs * cfg.cs));
    // Detour's polygons hold at most six corners.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = std::max(16, int(s.tileSize / cfg.cs));
    // Erosion also eats inward from the padded rim, so the border must be wider than the radius to
    // keep that out of the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    // Recast's detail pass does not survive sampling turned off, and sampling
    // every cell costs twenty times the rest of the bake.
    cfg.detailSampleDist = std::max(s.detailSampleDistance, 6 * cfg.cs);
    cfg.detailSampleMaxError = s.detailMaxError;

    // Worked out from whole cells, so it can be less than asked: 10 m at 0.3 m cells gives 33
    // cells, or 9.9 m. BakeTile computes the same width and Load must receive it too.
    float tileWidth = float(cfg.tileSize) * cfg.cs;
    // 25 m over 9.9 m tiles needs 3; an extent of 0 still gets one.
    int tilesX = std::max(1, int(std::ceil((soup.max.x - soup.min.x) / tileWidth)));
    int tilesZ = std::max(1, int(std::ceil((soup.max.z - soup.min.z) / tileWidth)));

    // Tiles are independent: workers take them in turn, and the results go in in
    // grid order, so the mesh is the same however many ran.
    int tileCount = tilesX * tilesZ;
    // Sized before any thread starts, so the slots never move while they are written.
    std::vector<TileResult> results(static_cast<size_t>(tileCount));
    // One context per thread, between 1 and the number of tiles: 8 threads for 3 tiles become 3.
    std::vector<BakeContext> contexts(size_t(std::clamp(s.threads, 1, tileCount)));
    std::atomic<int> next{0};
    auto work = [&](BakeContext& ctx) {
        // The atomic counter gives out each index once. With 3 tiles across, index 7 is column 1,
        // row 2.
        for (int i = next++; i < tileCount; i = next++) {
            results[size_t(i)] = BakeTile(ctx, soup, cfg, i % tilesX, i / tilesX, links, s);
        }
    };
    {
        // The threads are joined when this block ends, so the results are complete after it. The
        // calling thread works as well, so a setting of 1 starts no other.
        std::vector<std::jthread> workers;
        for (size_t w = 1; w < contexts.size(); ++w) workers.emplace_back(work, std::ref(contexts[w]));
        work(contexts[0]);
    }
    bool failed = false;
    for (const BakeContext& ctx : contexts) {
        for (const std::string& e : ctx.errors) Log::Error("Navigation bake: {}", e);
    }
    // The constructor is private and open to this class as a friend, which make_shared could not
    // use.
    std::shared_ptr<NavMesh> mesh(new NavMesh());
    mesh->shape_ = s.agent;
    for (int i = 0; i < tileCount; ++i) {
        TileResult& r = results[size_t(i)];
        st.cells += r.cells;
        st.regions += r.regions;
        failed |= r.failed;
        if (r.data.empty()) continue;
        st.polygons += r.polygons;
        ++st.tiles;
        mesh->tiles_.push_back({i % tilesX, i / tilesX, std::move(r.data)});
    }
    // Tested after the loop, so the stats cover every tile.
    if (failed) return nullptr;
    if (mesh->tiles_.empty()) {
        Log::Error("Navigation bake: nothing walkable in {} triangles", geometry.TriangleCount());
        return nullptr;
    }
    // The origin must be the corner BakeTile laid the grid from, or Detour would look for
    // positions in the wrong tile.
    if (!mesh->Load(soup.min, tileWidth)) return nullptr;
    return mesh;
}

}  // namespace clackrun
