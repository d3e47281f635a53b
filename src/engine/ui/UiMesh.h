#pragma once
// The UI's drawing, as data with no GL in it: coloured, textured triangles in
// screen pixels (lower-left origin), split into batches that share a texture and
// a clip rectangle. The renderer uploads the textures a mesh names and draws its
// batches in order as an overlay. A mesh is rebuilt by the UI system every frame
// and stays valid until the next rebuild.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "engine/ui/UiRect.h"

namespace clackrun {

// A texture the UI samples: RGBA8, rows bottom to top. The pixels belong to
// the atlas that made them and live as long as it does.
struct UiTextureInfo {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    uint64_t version = 0;  // changes whenever the pixels change; upload again
    const uint8_t* pixels = nullptr;
};

struct UiVertex {
    glm::vec2 position{0};  // screen pixels
    glm::vec2 uv{0};
    uint32_t color = 0xffffffff;  // RGBA8, R in the lowest byte; multiplies the texture
};

struct UiBatch {
    uint32_t texture = 0;  // a UiTextureInfo id
    UiRect clip;           // screen pixels; fragments outside are dropped
    bool clipped = false;  // false: clip is ignored
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiMesh {
public:
    void Clear();
    // Sets the texture and clip of what follows; starts a batch only when they differ.
    void SetState(uint32_t texture, const UiRect* clip);
    // A quad with corners lo and hi, uv from uvLo to uvHi. Drops what lies fully
    // outside the clip, and cuts what crosses it so the batch may merge.
    void AddQuad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, glm::vec4 color);
    // A convex polygon as a fan from its first point.
    void AddFan(const std::vector<UiVertex>& points);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<UiBatch>& Batches() const { return batches_; }
    size_t QuadCount() const { return indices_.size() / 6; }

    static uint32_t PackColor(glm::vec4 color);

private:
    UiBatch& Current();

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiBatch> batches_;
    uint32_t texture_ = 0;
    UiRect clip_;
    bool clipped_ = false;
};

}  // namespace clackrun
