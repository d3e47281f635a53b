/*
 * Paints a sprite's picture from its shape, resolution, softness and colour. GetTexture visits
 * each pixel, asks ShapeDistance how far it lies from the edge and turns that into alpha. The
 * finished texture is kept, so field changes after the first call have no effect on it.
 */
#include "engine/render/SpriteImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace clackrun {

void SpriteImage::Describe(Type<SpriteImage>& type) {
    type.Base<Asset>()
        .Field("shape", &SpriteImage::shape)
        .Field("resolution", &SpriteImage::resolution)
        .Field("softness", &SpriteImage::softness)
        .Field("color", &SpriteImage::color);
}

namespace {

// Signed distance to the shape's edge in units of the half size; below 0 is inside.
float ShapeDistance(SpriteShape shape, float x, float y) {
    float r = std::sqrt(x * x + y * y);
    float a = std::atan2(y, x);
    switch (shape) {
        case SpriteShape::Dot:
            return r - 0.9f;
        case SpriteShape::Star: {
            // Five rounded points.
            float edge = 0.55f + 0.35f * std::pow(std::abs(std::cos(2.5f * (a - 1.5708f))), 3.0f);
            return r - edge;
        }
        // The edge lies at 0.92 along the axes, where the cosine peaks, and at 0.2 on the
        // diagonals; the high power keeps the arms narrow.
        case SpriteShape::Spark: {
            // A four-pointed glint: thin at the arms, round in the middle.
            float edge = 0.2f + 0.72f * std::pow(std::abs(std::cos(2.0f * a)), 12.0f);
            return r - edge;
        }
        // The sign of a heart curve's equation serves as the distance: the centre gives q = -0.51
        // and a result near -0.13, which is inside.
        case SpriteShape::Heart: {
            float hx = x * 1.15f, hy = y * 1.15f + 0.2f;
            float q = hx * hx + hy * hy - 0.55f;
            return q * q * q - hx * hx * hy * hy * hy;
        }
        case SpriteShape::Diamond:
            // Reaches 0.9 up and down but only about 0.69 sideways.
            return std::abs(x) * 1.3f + std::abs(y) - 0.9f;
        case SpriteShape::Chevron: {
            // Two arms meeting at a point on the right, cut square at the top and bottom.
            float arm = std::abs(x + 0.7f * std::abs(y) - 0.3f) / 1.22f - 0.27f;
            // The larger value wins, so a pixel must be inside both the arms and the band.
            return std::max(arm, std::abs(y) - 0.86f);
        }
    }
    return 1;
}

}  // namespace

const std::shared_ptr<Texture>& SpriteImage::GetTexture() {
    if (texture_) return texture_;
    int n = std::clamp(resolution, 8, 512);
    auto texture = std::make_shared<Texture2D>(n, n);
    // Keeps the division by soft below away from zero.
    float soft = std::max(softness, 0.01f);
    Vec4 c = color.ToVec4();
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Samples pixel centres: with n = 64 the first lies at about -0.984 and the last at
            // 0.984.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1;
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2 - 1;
            float d = ShapeDistance(shape, u, v);
            // The edge itself gets half alpha; with softness 0.15 the fade runs from -0.075 to
            // 0.075.
            float alpha = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            uint8_t* p = texture->Pixel(x, y);
            // Transparent pixels get the colour too, so filtering does not darken the rim.
            p[0] = static_cast<uint8_t>(std::lround(c.r * 255));
            p[1] = static_cast<uint8_t>(std::lround(c.g * 255));
            p[2] = static_cast<uint8_t>(std::lround(c.b * 255));
            p[3] = static_cast<uint8_t>(std::lround(alpha * c.a * 255));
        }
    }
    texture_ = std::move(texture);
    return texture_;
}

}  // namespace clackrun
