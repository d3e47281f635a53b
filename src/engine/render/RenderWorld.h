#pragma once
// Everything that exists to be drawn, kept so a frame costs what is visible and
// changed rather than what exists. Static renderables sit in square chunks of the
// XZ plane whose instance data is cached and rebuilt only when a member changes;
// moving ones are culled one by one. Per-frame extras (direct instanced draws,
// sprites, world text, blob shadows, ribbons, debug shapes) are queued for the
// next BuildDrawList and dropped by EndFrame.
//
// The world borrows meshes, materials and overrides by pointer: whoever adds a
// renderable keeps them alive until it is removed. No GL here.
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace clackrun {

class TextureArray;

// A detail level: the mesh used while the (bias-scaled) distance is below maxDistance.
struct DetailLevel {
    const Mesh* mesh = nullptr;
    float maxDistance = 1e30f;  // metres
};

struct Renderable {
    const Material* material = nullptr;
    // Level 0 is the most detailed; unused levels have no mesh. Beyond the last
    // used level's distance nothing is drawn.
    std::array<DetailLevel, 3> levels{};
    glm::mat4 matrix{1.0f};
    glm::vec4 color{1.0f};
    float letter = -1;      // letter layer, -1 for none
    int layer = 0;          // object layer, 0..31
    bool isStatic = false;  // chunked and cached; may still change, at the cost of its chunk
    bool visible = true;
    const MaterialProperties* overrides = nullptr;

    void SetMesh(const Mesh* mesh) { levels = {DetailLevel{mesh}, DetailLevel{}, DetailLevel{}}; }
};

struct RenderWorldStats {
    int chunks = 0;
    int visibleChunks = 0;
    int rebuiltChunks = 0;
    int dynamicDrawn = 0;
};

class RenderWorld {
public:
    using Id = uint32_t;
    static constexpr Id kNone = 0;

    RenderWorld();
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    Environment environment;
    uint32_t outlineLayers = 0;  // bit per object layer drawn with an outline
    float chunkSize = 4;         // metres, set before the first Add; detail switches per chunk
    float drawDistance = 1e30f;  // metres; nothing farther is drawn
    float time = 0;              // seconds, handed to shaders that scroll

    Id Add(const Renderable& r);
    void Update(Id id, const Renderable& r);
    void SetMatrix(Id id, const glm::mat4& m);
    void SetColor(Id id, glm::vec4 color);
    void SetVisible(Id id, bool visible);
    void Remove(Id id);
    const Renderable* Get(Id id) const;
    int Count() const { return liveCount_; }

    // This frame only. The caller culls these. An instance's extra.x carries the
    // shader's per-instance float (the letter layer, "_LetterIndex").
    void DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& m, glm::vec4 color = glm::vec4(1.0f),
                  int layer = 0, const MaterialProperties* overrides = nullptr);
    void DrawMeshInstanced(const Mesh& mesh, const Material& material, const InstanceData* instances, size_t count,
                           int layer = 0, const MaterialProperties* overrides = nullptr);
    // A camera-facing picture; size in metres.
    void DrawSprite(const std::shared_ptr<Texture>& texture, glm::vec3 position, glm::vec2 size,
                    glm::vec4 color = glm::vec4(1.0f), float rollDegrees = 0);
    // A picture on a unit quad placed by a matrix (its front faces -Z), seen from both sides.
    void DrawSpriteAt(const std::shared_ptr<Texture>& texture, const glm::mat4& m, glm::vec4 color = glm::vec4(1.0f),
                      int layer = 0);
    // Camera-facing text centred on a point; height of a glyph in metres.
    void DrawText(std::string_view text, glm::vec3 position, float height, glm::vec4 color = glm::vec4(1.0f));
    // A soft dark disc on the ground under something.
    void DrawBlobShadow(glm::vec3 groundPoint, float radius, float opacity = 0.45f);
    void DrawLine(glm::vec3 a, glm::vec3 b, glm::vec4 color);
    void DrawBox(glm::vec3 center, glm::vec3 size, glm::vec4 color, const glm::mat4& m = glm::mat4(1.0f));
    void DrawSphere(glm::vec3 center, float radius, glm::vec4 color);

    // Culls, picks detail levels and fills the list; the list is finished on return.
    void BuildDrawList(const CameraView& camera, DrawList& out);
    // Drops this frame's extras.
    void EndFrame();

    const RenderWorldStats& Stats() const { return stats_; }
    // The shared letter array of keycaps and world text.
    static std::shared_ptr<TextureArray> Letters();
    // The unit quad of sprites and text; lives for the process.
    static const Mesh& QuadMesh();

private:
    struct Slot;
    struct Chunk;
    using ChunkKey = uint64_t;

    ChunkKey KeyOf(const glm::mat4& m) const;
    void Attach(Id id);
    void Detach(Id id);
    void Changed(Id id);
    void RebuildChunk(Chunk& chunk);
    void BuildLevel(Chunk& chunk, int level);
    void DrawChunk(Chunk& chunk, int level, DrawList& out);

    int PickLevel(const Renderable& r, float distance, float bias) const;
    const Material* SpriteMaterial(const std::shared_ptr<Texture>& texture);

    std::vector<Slot> slots_;
    std::vector<Id> freeIds_;
    int liveCount_ = 0;
    std::unordered_map<ChunkKey, std::unique_ptr<Chunk>> chunks_;
    std::vector<Id> dynamic_;

    struct Immediate {
        const Mesh* mesh;
        const Material* material;
        const MaterialProperties* overrides;
        int layer;
        uint32_t first, count;
    };
    std::vector<Immediate> immediates_;
    std::vector<InstanceData> immediateData_;
    struct Billboard {
        const Material* material;
        glm::vec3 position;
        glm::vec2 size;
        glm::vec4 color;
        float roll;
        float letter;
    };
    std::vector<Billboard> billboards_;
    std::vector<InstanceData> shadows_;
    std::vector<DebugLine> lines_;
    std::vector<InstanceData> scratch_;

    std::unordered_map<uint64_t, std::unique_ptr<Material>> spriteMaterials_;
    std::unique_ptr<Material> textMaterial_;
    std::unique_ptr<Material> shadowMaterial_;
    RenderWorldStats stats_;
};

}  // namespace clackrun
