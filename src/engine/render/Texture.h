#pragma once
// Images in RGBA8 kept on the CPU side; the renderer uploads a copy on first use
// and again when Version() changes, and drops its copy when the texture dies.
#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

namespace clackrun {

class Texture : public Object {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Layers() const { return layers_; }
    bool IsArray() const { return array_; }

    // Row 0 is the bottom row (as GL reads it); layers follow one another.
    std::vector<uint8_t> pixels;
    bool linearFilter = true;
    bool repeat = false;
    bool mipmaps = true;

    uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

protected:
    Texture(int width, int height, int layers, bool array)
        : pixels(static_cast<size_t>(width) * height * layers * 4, 255),
          width_(width),
          height_(height),
          layers_(layers),
          array_(array) {}

private:
    int width_, height_, layers_;
    bool array_;
    uint64_t version_ = 1;
};

class Texture2D final : public Texture {
public:
    Texture2D(int width, int height) : Texture(width, height, 1, false) {}
    uint8_t* Pixel(int x, int y) { return &pixels[(static_cast<size_t>(y) * Width() + x) * 4]; }
};

// Same-sized layers picked per draw or per instance by index, such as one letter a layer.
class TextureArray final : public Texture {
public:
    TextureArray(int width, int height, int layers) : Texture(width, height, layers, true) {}
    uint8_t* Pixel(int layer, int x, int y) {
        return &pixels[((static_cast<size_t>(layer) * Height() + y) * Width() + x) * 4];
    }
};

}  // namespace clackrun
