/*
 * Keeps renderables in slots addressed by id and turns them into a draw list for a camera. Static
 * ones are grouped into square chunks of ground, whose instance data is cached per detail level
 * until a change marks the chunk dirty; the rest sit in dynamic_ and are tested one by one. Direct
 * draws, sprites, text, shadows and lines wait in queues beside them. BuildDrawList reads both
 * kinds but leaves the queues filled, so EndFrame has to follow it before the next frame's draws
 * are queued. Meshes and materials are held by address and must outlive their use here.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/BitmapFont.h"
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace clackrun {

// The id is the slot's position in slots_ and holds until Remove, after which Add may hand it out
// again. key means something only while the renderable is static.
struct RenderWorld::Slot {
    Renderable r;
    bool live = false;
    ChunkKey key = 0;
    uint32_t index = 0;  // in its chunk's members, or in dynamic_
};

// Members share one cell on x and z; height plays no part. A chunk exists only while it has
// members, as Detach erases it with the last one.
struct RenderWorld::Chunk {
    // Members that agree on mesh, material, overrides and layer share a batch, since one
    // submission to the draw list takes a single value of each.
    struct Batch {
        const Mesh* mesh;
        const Material* material;
        const MaterialProperties* overrides;
        int layer;
        std::vector<InstanceData> instances;
    };
    std::vector<Id> members;
    Bounds bounds;
    // Stays false when no member can be drawn, and the chunk is then skipped before any distance
    // or frustum test.
    bool hasBounds = false;
    bool dirty = true;
    std::array<std::vector<Batch>, 3> levels;  // cached instance data per detail level
    std::array<float, 3> levelDistance{};      // metres; a chunk switches level as a whole
    uint32_t built = 0;                        // bit per level whose batches are current
};

RenderWorld::RenderWorld() {
    slots_.emplace_back();
}  // id 0 is none
RenderWorld::~RenderWorld() = default;

// Column 3 of the matrix is the position. Rounding down rather than towards zero keeps the cells
// on both sides of the origin apart: at a chunk size of 16, x = -1 falls in cell -1 and x = 1 in
// cell 0. Going through 32 unsigned bits stops a negative z from spilling its sign into the half
// that holds x.
RenderWorld::ChunkKey RenderWorld::KeyOf(const glm::mat4& m) const {
    int64_t x = static_cast<int64_t>(std::floor(m[3].x / chunkSize));
    int64_t z = static_cast<int64_t>(std::floor(m[3].z / chunkSize));
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

// Freed ids are used again, the latest first, so an id kept after Remove can come to name another
// renderable.
RenderWorld::Id RenderWorld::Add(const Renderable& r) {
    Id id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<Id>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[id];
    s.r = r;
    s.live = true;
    ++liveCount_;
    Attach(id);
    return id;
}

// Files the slot by its isStatic flag and remembers where it went, so that Detach can find it
// without a search. Joining a chunk makes its cached batches stale.
void RenderWorld::Attach(Id id) {
    Slot& s = slots_[id];
    if (s.r.isStatic) {
        s.key = KeyOf(s.r.matrix);
        auto& chunk = chunks_[s.key];
        if (!chunk) chunk = std::make_unique<Chunk>();
        s.index = static_cast<uint32_t>(chunk->members.size());
        chunk->members.push_back(id);
        chunk->dirty = true;
    } else {
        s.index = static_cast<uint32_t>(dynamic_.size());
        dynamic_.push_back(id);
    }
}

// Reads isStatic, key and index as Attach left them, so it has to run before any of these is
// overwritten. The last entry fills the hole and gets its index; when the slot is itself the last,
// this changes nothing and the pop removes it.
void RenderWorld::Detach(Id id) {
    Slot& s = slots_[id];
    std::vector<Id>* list = &dynamic_;
    if (s.r.isStatic) {
        auto it = chunks_.find(s.key);
        if (it == chunks_.end()) return;
        it->second->dirty = true;
        list = &it->second->members;
    }
    Id moved = list->back();
    (*list)[s.index] = moved;
    slots_[moved].index = s.index;
    list->pop_back();
    if (s.r.isStatic && list->empty()) chunks_.erase(s.key);
}

// Called after a slot's data has changed. A dynamic renderable has nothing cached and is read
// afresh in each build; a static one marks its chunk dirty or moves to another.
void RenderWorld::Changed(Id id) {
    Slot& s = slots_[id];
    if (!s.r.isStatic) return;
    ChunkKey key = KeyOf(s.r.matrix);
    if (key != s.key) {
        // Moved into another chunk: leave the old one first (Detach reads the old key).
        Detach(id);
        Attach(id);
    } else {
        chunks_[s.key]->dirty = true;
    }
}

void RenderWorld::Update(Id id, const Renderable& r) {
    if (id >= slots_.size() || !slots_[id].live) return;
    // Switching between static and dynamic changes which list holds the id, so it leaves the old
    // list while the slot still has the old flag and joins the new one after the copy.
    if (r.isStatic != slots_[id].r.isStatic) {
        Detach(id);
        slots_[id].r = r;
        Attach(id);
        return;
    }
    slots_[id].r = r;
    Changed(id);
}

void RenderWorld::SetMatrix(Id id, const glm::mat4& m) {
    if (id >= slots_.size() || !slots_[id].live) return;
    slots_[id].r.matrix = m;
    Changed(id);
}

void RenderWorld::SetColor(Id id, glm::vec4 color) {
    if (id >= slots_.size() || !slots_[id].live) return;
    slots_[id].r.color = color;
    Changed(id);
}

void RenderWorld::SetVisible(Id id, bool visible) {
    // An unchanged value returns early, which spares the chunk a rebuild.
    if (id >= slots_.size() || !slots_[id].live || slots_[id].r.visible == visible) return;
    slots_[id].r.visible = visible;
    Changed(id);
}

void RenderWorld::Remove(Id id) {
    if (id >= slots_.size() || !slots_[id].live) return;
    Detach(id);
    // Detach has used the slot's key and index by now. Resetting it clears live, so a second
    // Remove of the same id is ignored and cannot put the id on the free list twice.
    slots_[id] = Slot{};
    freeIds_.push_back(id);
    --liveCount_;
}

const Renderable* RenderWorld::Get(Id id) const {
    return id < slots_.size() && slots_[id].live ? &slots_[id].r : nullptr;
}

// Drops the cached batches of all levels and works out bounds and switch distances again. Instance
// data is not made here: with built at 0, DrawChunk has BuildLevel make it for the level it needs.
void RenderWorld::RebuildChunk(Chunk& chunk) {
    chunk.dirty = false;
    chunk.built = 0;
    chunk.hasBounds = false;
    for (auto& level : chunk.levels) level.clear();
    if (chunk.members.empty()) return;
    // The member with the most detail levels sets the chunk's switch distances.
    const Renderable* lead = &slots_[chunk.members.front()].r;
    auto levelCount = [](const Renderable& r) {
        return std::count_if(r.levels.begin(), r.levels.end(), [](const DetailLevel& d) { return d.mesh; });
    };
    for (Id id : chunk.members)
        if (levelCount(slots_[id].r) > levelCount(*lead)) lead = &slots_[id].r;
    // A level without a mesh gets -1, which the level choice in BuildDrawList passes over. A lead
    // with meshes up to 20 and 60 metres gives 20, 60 and -1, so the chunk is not drawn past 60.
    // On a tie the earlier member leads.
    for (int l = 0; l < 3; ++l) chunk.levelDistance[l] = lead->levels[l].mesh ? lead->levels[l].maxDistance : -1.0f;
    for (Id id : chunk.members) {
        const Renderable& r = slots_[id].r;
        // BuildLevel skips members by the same test, so the bounds cover just the members that are
        // drawn. The box comes from the level 0 mesh whatever level is shown.
        if (!r.visible || !r.material || !r.levels[0].mesh) continue;
        Bounds box = TransformedBounds(r.levels[0].mesh->GetBounds(), r.matrix);
        if (chunk.hasBounds) {
            chunk.bounds.Encapsulate(box);
        } else {
            chunk.bounds = box;
            chunk.hasBounds = true;
        }
    }
    ++stats_.rebuiltChunks;
}

// Instance data of one detail level, made the first time that level is drawn
// after a change; a chunk only ever seen from afar never holds its detailed copy.
void RenderWorld::DrawChunk(Chunk& chunk, int level, DrawList& out) {
    auto& batches = chunk.levels[level];
    // The level's bit in built tells whether its batches are current, so an unchanged chunk
    // submits its stored instances again without touching its members.
    if (!(chunk.built & (1u << level))) BuildLevel(chunk, level);
    for (const auto& b : batches)
        out.AddInstances(*b.mesh, *b.material, b.instances.data(), b.instances.size(), b.layer, b.overrides);
}

void RenderWorld::BuildLevel(Chunk& chunk, int level) {
    auto& batches = chunk.levels[level];
    chunk.built |= 1u << level;
    for (Id id : chunk.members) {
        const Renderable& r = slots_[id].r;
        if (!r.visible || !r.material || !r.levels[0].mesh) continue;
        // A member without a mesh at this level keeps its coarsest one.
        const Mesh* mesh = nullptr;
        // Goes on to the last mesh at or below the level: a member with meshes at levels 0 and 1
        // shows level 1 when level 2 is asked for. Level 0 was checked above, so a mesh is found.
        for (int l = 0; l <= level; ++l)
            if (r.levels[l].mesh) mesh = r.levels[l].mesh;
        Chunk::Batch* batch = nullptr;
        for (auto& b : batches)
            if (b.mesh == mesh && b.material == r.material && b.overrides == r.overrides && b.layer == r.layer) {
                batch = &b;
                break;
            }
        if (!batch) batch = &batches.emplace_back(Chunk::Batch{mesh, r.material, r.overrides, r.layer, {}});
        batch->instances.push_back({r.matrix, r.color, glm::vec4(r.letter, 0, 0, 0)});
    }
}

// Tries the finest level first and gives -1 when the renderable is too far away to draw. A bias
// above 1 keeps detail for longer: 30 metres at bias 2 counts as 15, which still fits a level that
// ends at 20. The bias must not be zero; BuildDrawList sees to that.
int RenderWorld::PickLevel(const Renderable& r, float distance, float bias) const {
    float d = distance / bias;
    for (int l = 0; l < 3; ++l)
        if (r.levels[l].mesh && d <= r.levels[l].maxDistance) return l;
    return -1;
}

void RenderWorld::DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& m, glm::vec4 color, int layer,
                           const MaterialProperties* overrides) {
    InstanceData data{m, color, glm::vec4(-1, 0, 0, 0)};
    DrawMeshInstanced(mesh, material, &data, 1, layer, overrides);
}

void RenderWorld::DrawMeshInstanced(const Mesh& mesh, const Material& material, const InstanceData* instances,
                                    size_t count, int layer, const MaterialProperties* overrides) {
    if (count == 0) return;
    // The instances are copied, so the caller may reuse its array at once. The place is kept as an
    // offset because the buffer may move as it grows: with 10 instances stored, 4 more get first =
    // 10 and take places 10 to 13.
    uint32_t first = static_cast<uint32_t>(immediateData_.size());
    immediateData_.insert(immediateData_.end(), instances, instances + count);
    immediates_.push_back({&mesh, &material, overrides, layer, first, static_cast<uint32_t>(count)});
}

// One material is kept per texture id, so sprites with the same texture share it. Sprites without
// a texture share the one under key 0.
const Material* RenderWorld::SpriteMaterial(const std::shared_ptr<Texture>& texture) {
    uint64_t key = texture ? texture->InstanceId() : 0;
    auto& m = spriteMaterials_[key];
    if (!m) {
        m = std::make_unique<Material>("Sprite");
        m->transparent = true;
        m->depthWrite = false;
        m->doubleSided = true;
        if (texture) m->properties.SetTexture("_MainTex", texture);
    }
    return m.get();
}

void RenderWorld::DrawSprite(const std::shared_ptr<Texture>& texture, glm::vec3 position, glm::vec2 size,
                             glm::vec4 color, float rollDegrees) {
    // The letter of -1 marks a plain sprite, for which BuildDrawList reads the roll as degrees.
    billboards_.push_back({SpriteMaterial(texture), position, size, color, rollDegrees, -1});
}

void RenderWorld::DrawSpriteAt(const std::shared_ptr<Texture>& texture, const glm::mat4& m, glm::vec4 color,
                               int layer) {
    DrawMesh(QuadMesh(), *SpriteMaterial(texture), m, color, layer);
}

void RenderWorld::DrawText(std::string_view text, glm::vec3 position, float height, glm::vec4 color) {
    if (!textMaterial_) {
        textMaterial_ = std::make_unique<Material>("Text");
        textMaterial_->transparent = true;
        textMaterial_->depthWrite = false;
        textMaterial_->doubleSided = true;
        textMaterial_->properties.SetTexture("_LetterArray", Letters());
    }
    // Glyphs are laid out along the camera's right axis at build time; here each
    // keeps its offset from the text's centre in the size's spare fields.
    const float advance = BitmapFont::kAdvance * height;
    // Centres the row on the position: three characters start at -1.5 + 0.5 = -1 advance and lie
    // at -1, 0 and 1. A character without a glyph is skipped but keeps its width, since the offset
    // comes from i.
    const float start = -0.5f * advance * static_cast<float>(text.size()) + 0.5f * advance;
    for (size_t i = 0; i < text.size(); ++i) {
        int glyph = BitmapFont::GlyphIndex(text[i]);
        if (glyph < 0) continue;
        Billboard b{
            textMaterial_.get(),      position, glm::vec2(height), color, start + advance * static_cast<float>(i),
            static_cast<float>(glyph)};
        billboards_.push_back(b);
    }
}

void RenderWorld::DrawBlobShadow(glm::vec3 groundPoint, float radius, float opacity) {
    // Lifted a hair above the ground so it never fights the floor's depth.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), groundPoint + glm::vec3(0, 0.01f, 0)) *
                  glm::scale(glm::mat4(1.0f), glm::vec3(radius * 2, 1, radius * 2));
    // The matrix stretches a plane of side 1 to the shadow's diameter, and only the opacity of the
    // black colour varies.
    shadows_.push_back({m, glm::vec4(0, 0, 0, opacity), glm::vec4(-1, 0, 0, 0)});
}

void RenderWorld::DrawLine(glm::vec3 a, glm::vec3 b, glm::vec4 color) {
    lines_.push_back({a, b, color});
}

// Each corner goes through m before the lines are made, so the box may be turned or scaled. Bits
// of the corner number pick the sides, and stepping from a clear bit to a set one gives each of
// the 12 edges once.
void RenderWorld::DrawBox(glm::vec3 center, glm::vec3 size, glm::vec4 color, const glm::mat4& m) {
    glm::vec3 h = size * 0.5f;
    auto corner = [&](int i) {
        glm::vec3 p = center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        return glm::vec3(m * glm::vec4(p, 1));
    };
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) DrawLine(corner(i), corner(i | bit), color);
}

// Draws one circle of 24 lines around each axis, 72 in all; the two coordinates after the axis,
// counted round, take the cosine and sine.
void RenderWorld::DrawSphere(glm::vec3 center, float radius, glm::vec4 color) {
    constexpr int kSteps = 24;
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i < kSteps; ++i) {
            auto point = [&](int k) {
                float a = 6.2831853f * static_cast<float>(k) / kSteps;
                glm::vec3 p(0.0f);
                p[(axis + 1) % 3] = std::cos(a) * radius;
                p[(axis + 2) % 3] = std::sin(a) * radius;
                return center + p;
            };
            DrawLine(point(i), point(i + 1), color);
        }
    }
}

void RenderWorld::BuildDrawList(const CameraView& camera, DrawList& out) {
    out.Clear();
    out.camera = camera;
    out.environment = environment;
    out.outlineLayers = outlineLayers;
    out.time = time;
    stats_.chunks = static_cast<int>(chunks_.size());
    stats_.visibleChunks = 0;
    stats_.dynamicDrawn = 0;
    const FrustumPlanes planes = camera.Frustum();
    // The floor of 0.01 keeps the divisions by bias away from zero and from negative values.
    const float bias = camera.detailBias > 0.01f ? camera.detailBias : 0.01f;
    const float far = std::min(drawDistance, camera.farClip);

    auto visit = [&](Chunk& chunk) {
        // Rebuilding waits until a chunk is visited, so many changes between two builds cost one
        // rebuild. It has to come before the bounds are read, which may be stale until then.
        if (chunk.dirty) RebuildChunk(chunk);
        if (!chunk.hasBounds) return;
        float d = std::sqrt(chunk.bounds.SqrDistance(camera.position));
        if (d > far || !CameraView::Intersects(planes, chunk.bounds)) return;
        int level = -1;
        // The nearest point of the chunk's box decides the level for all its members, unlike
        // dynamic renderables, which choose one each.
        for (int l = 0; l < 3; ++l)
            if (chunk.levelDistance[l] >= 0 && d / bias <= chunk.levelDistance[l]) {
                level = l;
                break;
            }
        if (level < 0) return;
        ++stats_.visibleChunks;
        DrawChunk(chunk, level, out);
    };
    // Within a draw distance only the chunks around the camera are looked at, so
    // a floor ten times larger costs no more; otherwise every chunk is tested.
    const double reach = far + chunkSize;  // a member may stick out of its chunk
    // Counts the cells the reach spans along x. With chunks of 16 and a far distance of 40 the
    // reach is 56, and a camera at x = 0 spans cells -4 to 3, which is 8, so 64 lookups are set
    // against the number of chunks.
    const double cellsX =
        std::floor((camera.position.x + reach) / chunkSize) - std::floor((camera.position.x - reach) / chunkSize) + 1;
    if (cellsX * cellsX < static_cast<double>(chunks_.size())) {
        // Converted to integers only after the test above, which has bounded the span; a very
        // large draw distance takes the other branch and stays in floating point.
        const int64_t x0 = static_cast<int64_t>(std::floor((camera.position.x - reach) / chunkSize));
        const int64_t z0 = static_cast<int64_t>(std::floor((camera.position.z - reach) / chunkSize));
        const int64_t n = static_cast<int64_t>(cellsX);
        for (int64_t z = z0; z < z0 + n; ++z)
            for (int64_t x = x0; x < x0 + n; ++x) {
                // Has to be packed just as in KeyOf, or the lookup misses chunks that exist.
                ChunkKey key = (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
                auto it = chunks_.find(key);
                if (it != chunks_.end()) visit(*it->second);
            }
    } else {
        for (auto& [key, chunk] : chunks_) visit(*chunk);
    }

    for (Id id : dynamic_) {
        const Renderable& r = slots_[id].r;
        if (!r.visible || !r.material || !r.levels[0].mesh) continue;
        Bounds box = TransformedBounds(r.levels[0].mesh->GetBounds(), r.matrix);
        float d = std::sqrt(box.SqrDistance(camera.position));
        if (d > far || !CameraView::Intersects(planes, box)) continue;
        int level = PickLevel(r, d, bias);
        if (level < 0) continue;
        ++stats_.dynamicDrawn;
        out.Add(*r.levels[level].mesh, *r.material, {r.matrix, r.color, glm::vec4(r.letter, 0, 0, 0)}, r.layer,
                r.overrides);
    }

    // Offsets become pointers only here, where the buffer no longer grows.
    for (const Immediate& im : immediates_)
        out.AddInstances(*im.mesh, *im.material, immediateData_.data() + im.first, im.count, im.layer, im.overrides);

    if (!billboards_.empty()) {
        scratch_.clear();
        const glm::vec3 right = camera.Right(), up = camera.Up(), forward = camera.Forward();
        for (const Billboard& b : billboards_) {
            // The roll field has two meanings: for a glyph it is the offset in metres along the
            // camera's right, for a sprite an angle in degrees. Glyphs are therefore moved
            // sideways and never turned.
            bool glyph = b.letter >= 0;
            glm::vec3 centre = glyph ? b.position + right * b.roll : b.position;
            float roll = glyph ? 0.0f : glm::radians(b.roll);
            // Turns the camera's axes within the view plane: at 90 degrees the sprite's right
            // becomes the camera's up, and its up the camera's left.
            glm::vec3 r = right * std::cos(roll) + up * std::sin(roll);
            glm::vec3 u = -right * std::sin(roll) + up * std::cos(roll);
            glm::mat4 m(glm::vec4(r * b.size.x, 0), glm::vec4(u * b.size.y, 0), glm::vec4(forward, 0),
                        glm::vec4(centre, 1));
            scratch_.push_back({m, b.color, glm::vec4(b.letter, 0, 0, 0)});
        }
        // The glyphs of one text lie side by side across the view, all at its
        // depth: each run of them goes in as one submission.
        for (size_t i = 0; i < billboards_.size();) {
            // scratch_ holds one instance per billboard in the same order, so a run can be passed
            // on as a plain range. Five neighbouring glyphs of one text go in as one submission of
            // 5, while each sprite goes in by itself.
            const Billboard& b = billboards_[i];
            size_t end = i + 1;
            if (b.letter >= 0)
                while (end < billboards_.size() && billboards_[end].letter >= 0 &&
                       billboards_[end].material == b.material && billboards_[end].position == b.position)
                    ++end;
            out.AddInstances(QuadMesh(), *b.material, scratch_.data() + i, end - i);
            i = end;
        }
        scratch_.clear();
    }

    if (!shadows_.empty()) {
        if (!shadowMaterial_) {
            shadowMaterial_ = std::make_unique<Material>("BlobShadow");
            shadowMaterial_->transparent = true;
            shadowMaterial_->depthWrite = false;
            // Before other blended things, so trails and sprites lie over it.
            shadowMaterial_->renderQueue = RenderQueue::kTransparent - 10;
        }
        // Made once and shared by all worlds; its side of 1 is what DrawBlobShadow's scale counts
        // on.
        static const std::unique_ptr<Mesh> disc = MeshBuilder::Plane(glm::vec2(1.0f));
        out.AddInstances(*disc, *shadowMaterial_, shadows_.data(), shadows_.size());
    }

    for (const DebugLine& l : lines_) out.AddLine(l.a, l.b, l.color);
    // Comes after the last addition, so that the list is completed with everything in it.
    out.Finish();
}

// Empties what was queued for one frame. Slots and chunks stay, so registered renderables need not
// be added again.
void RenderWorld::EndFrame() {
    immediates_.clear();
    immediateData_.clear();
    billboards_.clear();
    shadows_.clear();
    lines_.clear();
}

// Made on the first call and then shared for the life of the program, as is the quad below.
std::shared_ptr<TextureArray> RenderWorld::Letters() {
    static std::shared_ptr<TextureArray> letters = BitmapFont::MakeLetterArray(64);
    return letters;
}

const Mesh& RenderWorld::QuadMesh() {
    static const std::unique_ptr<Mesh> quad = MeshBuilder::Quad(glm::vec2(1.0f));
    return *quad;
}

}  // namespace clackrun
