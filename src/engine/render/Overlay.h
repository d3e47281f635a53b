#pragma once
// Screen-space drawing on top of the world: the UI's coloured, textured
// triangles in pixels (lower-left origin), in batches that share a texture and a
// clip rectangle. Drawn after everything else, in order, blended, without depth.
// A layer borrows its arrays; they must stay valid until the frame is drawn.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>

namespace clackrun {

struct OverlayVertex {
    glm::vec2 position{0};  // pixels
    glm::vec2 uv{0};
    uint32_t color = 0xffffffff;  // RGBA8, red in the lowest byte; multiplies the texture
};

// RGBA8 pixels, rows bottom to top, owned by whoever made them. Id 0 is plain white.
struct OverlayTexture {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    uint64_t version = 0;  // a change uploads the pixels again
    const uint8_t* pixels = nullptr;
};

struct OverlayBatch {
    uint32_t texture = 0;  // an OverlayTexture id
    glm::vec4 clip{0};     // x, y, width, height in pixels; used when clipped
    bool clipped = false;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct OverlayLayer {
    std::span<const OverlayVertex> vertices;
    std::span<const uint32_t> indices;
    std::span<const OverlayBatch> batches;
    std::span<const OverlayTexture> textures;  // those the batches name
};

}  // namespace clackrun
