/*
 * Packs images left to right onto horizontal shelves in one growing RGBA buffer. Allocate reserves
 * a region and Write fills it, so a caller allocates first and passes the result on. Growth and
 * writes both raise the version that Texture() hands out with the pixel pointer.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace clackrun {

namespace {
uint32_t g_nextTextureId = 1;
}

UiAtlas::UiAtlas() : id_(g_nextTextureId++) {
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    white_ = Allocate(4, 4);
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    Write(white_, white.data());
    // Sample the middle so filtering never reaches a neighbour.
    white_ = {white_.x + 1, white_.y + 1, 2, 2};
}

UiAtlas& UiAtlas::Shared() {
    static UiAtlas atlas;
    return atlas;
}

AtlasRegion UiAtlas::Allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width + kPadding > width_) return {};
    int w = width + kPadding, h = height + kPadding;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        // Best fit: the lowest shelf that is tall enough and has room left in its row.
        if (shelf.height >= h && shelf.used + w <= width_ && (!best || shelf.height < best->height)) best = &shelf;
    }
    // With h = 21, a shelf 50 high is passed over because 50 > 42, while one 40 high is used.
    if (best && best->height > h * 2 && h < 64) best = nullptr;  // keep small things off tall shelves
    if (!best) {
        while (top_ + h > height_) {
            if (height_ * 2 > kMaxHeight) return {};
            height_ *= 2;
            // The width is fixed, so appending rows leaves old offsets valid, but the buffer may
            // move and stale earlier pixel pointers.
            pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
            ++version_;
        }
        shelves_.push_back({top_, h, 0});
        top_ += h;
        best = &shelves_.back();
    }
    AtlasRegion region{best->used, best->y, width, height};
    best->used += w;
    return region;
}

void UiAtlas::Write(const AtlasRegion& region, const uint8_t* rgba) {
    for (int row = 0; row < region.height; ++row) {
        std::memcpy(&pixels_[(static_cast<size_t>(region.y + row) * width_ + region.x) * 4],
                    rgba + static_cast<size_t>(row) * region.width * 4, static_cast<size_t>(region.width) * 4);
    }
    ++version_;
}

}  // namespace clackrun
