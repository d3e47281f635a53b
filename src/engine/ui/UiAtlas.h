#pragma once
// One RGBA texture that holds every glyph and generated sprite, so a canvas
// draws in as few batches as possible. Regions are packed on shelves and never
// freed; when the atlas is full it doubles in height, which keeps every region's
// pixel position. Regions are in pixels: turn them into texture coordinates with
// the atlas's current size at drawing time. The shared atlas lives for the process.
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace clackrun {

struct AtlasRegion {
    int x = 0, y = 0;  // lower-left pixel
    int width = 0, height = 0;
};

class UiAtlas {
public:
    static constexpr int kWidth = 1024;      // pixels
    static constexpr int kMaxHeight = 8192;  // pixels
    static constexpr int kPadding = 1;       // pixels between regions, against bleeding

    UiAtlas();
    static UiAtlas& Shared();

    // A region of that size, or one of zero size when the atlas cannot grow.
    AtlasRegion Allocate(int width, int height);
    // Copies RGBA8 rows (bottom row first) into a region.
    void Write(const AtlasRegion& region, const uint8_t* rgba);
    // A small white region: drawing with no sprite samples it.
    const AtlasRegion& White() const { return white_; }

    glm::vec2 UV(float x, float y) const { return {x / width_, y / height_}; }
    UiTextureInfo Texture() const { return {id_, width_, height_, version_, pixels_.data()}; }
    uint32_t Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    uint64_t Version() const { return version_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    uint32_t id_;
    int width_ = kWidth;
    int height_ = 256;
    uint64_t version_ = 1;
    std::vector<uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    int top_ = 0;  // first row above the last shelf
    AtlasRegion white_;
};

}  // namespace clackrun
