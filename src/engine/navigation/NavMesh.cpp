/*
 * Keeps baked Detour tiles as raw bytes, builds the runtime mesh over them, and writes or reads
 * the whole as one byte stream. Tiles come from the builder or from FromBytes, and both paths end
 * in Load, which has to succeed before the mesh is handed out. Detour's mesh points into the tile
 * bytes, so they must stay in place and unresized from then on. The counts rely on headers that
 * Load has checked.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstring>

namespace clackrun {

namespace {

constexpr char kMagic[4] = {'C', 'N', 'A', 'V'};
// Raise this whenever the layout written by ToBytes changes, as FromBytes accepts just this
// number.
constexpr uint32_t kVersion = 1;

// The bits needed to number v things: 1 gives 0, 5 gives 3, 8 gives 3. v must not exceed 2^31, or
// the shift runs out of bits.
int Log2Ceil(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

// Null when the bytes are shorter than a header or carry another magic or version. The result
// points into data and lasts as long as its buffer does.
const dtMeshHeader* HeaderOf(const std::vector<uint8_t>& data) {
    if (data.size() < sizeof(dtMeshHeader)) return nullptr;
    auto* h = reinterpret_cast<const dtMeshHeader*>(data.data());
    if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION) return nullptr;
    return h;
}

class Writer {
public:
    template <class T>
    void Put(const T& v) {
        // Copies the object's memory as it lies, in the machine's byte order, so T must be plain
        // data without pointers. Tile bytes are therefore inserted separately.
        auto p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    std::vector<uint8_t> bytes;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : bytes_(b) {}
    template <class T>
    bool Get(T& v) {
        if (bytes_.size() - pos_ < sizeof(T)) return false;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    bool Get(std::vector<uint8_t>& out, size_t n) {
        // Compares with what is left instead of adding n to pos_, a sum that could wrap for a huge
        // n. pos_ never passes the end, so the subtraction cannot. A failed read moves nothing.
        if (bytes_.size() - pos_ < n) return false;
        out.assign(bytes_.begin() + long(pos_), bytes_.begin() + long(pos_ + n));
        pos_ += n;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace

NavMesh::~NavMesh() {
    // Runs before the members are destroyed, so Detour's mesh goes while the tile bytes it points
    // to still exist. mesh_ is null if Load never got that far.
    dtFreeNavMesh(mesh_);
}

bool NavMesh::Load(glm::vec3 origin, float tileWidth) {
    origin_ = origin;
    tileWidth_ = tileWidth;
    int maxPolys = 1;
    for (const Tile& t : tiles_) {
        // Checks each header once here; the code below and the counting methods then use HeaderOf
        // without a null test.
        const dtMeshHeader* h = HeaderOf(t.data);
        if (!h) return false;
        maxPolys = std::max(maxPolys, h->polyCount);
    }
    // 9 tiles need 4 bits and a largest tile of 300 polygons needs 9, which makes 13 of the 22
    // available.
    int tileBits = Log2Ceil(unsigned(std::max<size_t>(1, tiles_.size())));
    int polyBits = Log2Ceil(unsigned(maxPolys));
    // Detour packs salt, tile and polygon into 32 bits and wants ten for the salt.
    if (tileBits + polyBits > 22) {
        Log::Error("Navigation mesh has too many tiles or polygons ({} tiles, {} polygons in one)", tiles_.size(),
                   maxPolys);
        return false;
    }
    dtNavMeshParams params{};
    std::memcpy(params.orig, &origin.x, sizeof(float) * 3);
    params.tileWidth = tileWidth;
    params.tileHeight = tileWidth;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(&params))) return false;
    bool first = true;
    // Detour also writes into these bytes while it links a tile to its neighbours.
    for (Tile& t : tiles_) {
        // The tile bytes stay ours (no free flag); they live as long as this mesh.
        if (dtStatusFailed(mesh_->addTile(t.data.data(), int(t.data.size()), 0, 0, nullptr))) return false;
        const dtMeshHeader* h = HeaderOf(t.data);
        glm::vec3 lo(h->bmin[0], h->bmin[1], h->bmin[2]), hi(h->bmax[0], h->bmax[1], h->bmax[2]);
        // The first tile sets the bounds outright; merging it with the initial zeros would pull
        // the world origin into them.
        boundsMin_ = first ? lo : glm::min(boundsMin_, lo);
        boundsMax_ = first ? hi : glm::max(boundsMax_, hi);
        first = false;
    }
    return true;
}

int NavMesh::TileCount() const {
    return int(tiles_.size());
}

int NavMesh::PolygonCount() const {
    int n = 0;
    // Detour stores each off-mesh link as a polygon too, so links are subtracted.
    for (const Tile& t : tiles_) n += HeaderOf(t.data)->polyCount - HeaderOf(t.data)->offMeshConCount;
    return n;
}

int NavMesh::LinkCount() const {
    int n = 0;
    for (const Tile& t : tiles_) n += HeaderOf(t.data)->offMeshConCount;
    return n;
}

// The fields before the tiles take 40 bytes, and each tile adds 12 bytes before its data: one tile
// of 500 bytes makes 552. FromBytes must read in exactly this order.
std::vector<uint8_t> NavMesh::ToBytes() const {
    Writer w;
    w.Put(kMagic);
    w.Put(kVersion);
    w.Put(shape_);
    w.Put(origin_);
    w.Put(tileWidth_);
    w.Put(uint32_t(tiles_.size()));
    for (const Tile& t : tiles_) {
        w.Put(int32_t(t.x));
        w.Put(int32_t(t.y));
        w.Put(uint32_t(t.data.size()));
        w.bytes.insert(w.bytes.end(), t.data.begin(), t.data.end());
    }
    return std::move(w.bytes);
}

std::shared_ptr<NavMesh> NavMesh::FromBytes(std::span<const uint8_t> bytes) {
    Reader r(bytes);
    char magic[4];
    uint32_t version = 0, count = 0;
    std::shared_ptr<NavMesh> mesh(new NavMesh());
    glm::vec3 origin;
    float tileWidth = 0;
    if (!r.Get(magic) || std::memcmp(magic, kMagic, 4) != 0 || !r.Get(version) || version != kVersion ||
        !r.Get(mesh->shape_) || !r.Get(origin) || !r.Get(tileWidth) || !r.Get(count)) {
        return nullptr;
    }
    // A count larger than the data holds ends at the first short read, with null.
    for (uint32_t i = 0; i < count; ++i) {
        Tile t;
        int32_t x = 0, y = 0;
        uint32_t size = 0;
        if (!r.Get(x) || !r.Get(y) || !r.Get(size) || !r.Get(t.data, size) || !HeaderOf(t.data)) return nullptr;
        // Carried along for the next ToBytes; Detour places a tile by the coordinates in its own
        // header.
        t.x = x;
        t.y = y;
        mesh->tiles_.push_back(std::move(t));
    }
    if (!mesh->Load(origin, tileWidth)) return nullptr;
    return mesh;
}

std::vector<std::pair<glm::vec3, glm::vec3>> NavMesh::Outline() const {
    std::vector<std::pair<glm::vec3, glm::vec3>> out;
    if (!mesh_) return out;
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // The slot count was rounded up to a power of two, so some slots can be empty.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* a = &tile->verts[poly.verts[v] * 3];
                // The modulo joins the last corner to the first. An edge shared by two polygons
                // comes out once for each.
                const float* b = &tile->verts[poly.verts[(v + 1) % poly.vertCount] * 3];
                out.emplace_back(glm::vec3(a[0], a[1], a[2]), glm::vec3(b[0], b[1], b[2]));
            }
        }
    }
    return out;
}

}  // namespace clackrun
