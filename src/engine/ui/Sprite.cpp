/*
 * Draws the UI's pictures in memory and registers them by name. The shape makers fill an RGBA8
 * buffer and pass it to FromPixels, which writes it into the shared atlas; Icon instead points at
 * a glyph's region already there. Using a taken name changes that sprite in place, so pointers and
 * references handed out earlier stay good and show the new picture.
 */
#include "engine/ui/Sprite.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/ui/Font.h"

namespace clackrun {

namespace {

// Each sprite has its own heap allocation so that its address survives growth of the vector; Find
// and the makers hand those addresses out.
std::vector<std::unique_ptr<Sprite>>& Sprites() {
    static std::vector<std::unique_ptr<Sprite>> sprites;
    return sprites;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Put(std::vector<uint8_t>& px, int i, glm::vec4 c) {
    px[i * 4 + 0] = Byte(c.r);
    px[i * 4 + 1] = Byte(c.g);
    px[i * 4 + 2] = Byte(c.b);
    px[i * 4 + 3] = Byte(c.a);
}

// Signed distance from a pixel centre to a rounded box of half size h, radius r.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 h, float r) {
    // Negative inside, zero on the edge. With h (32, 32) and r 20, the point (32, 0) gives q (20,
    // -12) and distance 20 + 0 - 20 = 0, while the corner (32, 32) gives about 28.3 - 20 = 8.3,
    // well outside.
    glm::vec2 q = glm::abs(p) - h + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

}  // namespace

void Sprite::Describe(Type<Sprite>& type) {
    type.Field("name", &Sprite::name_);
}

Sprite* Sprite::Find(std::string_view name) {
    for (auto& s : Sprites()) {
        if (s->name_ == name) return s.get();
    }
    return nullptr;
}

Sprite& Sprite::FromPixels(std::string name, glm::ivec2 size, const uint8_t* rgba, glm::vec4 border) {
    Sprite* sprite = Find(name);
    if (!sprite) {
        Sprites().push_back(std::make_unique<Sprite>());
        sprite = Sprites().back().get();
        sprite->name_ = std::move(name);
    }
    UiAtlas& atlas = UiAtlas::Shared();
    sprite->region_ = atlas.Allocate(size.x, size.y);
    if (sprite->region_.width > 0) atlas.Write(sprite->region_, rgba);
    sprite->border_ = border;
    return *sprite;
}

Sprite& Sprite::RoundedRect(std::string name, glm::ivec2 size, float radius, float borderWidth, glm::vec4 fill,
                            glm::vec4 border) {
    std::vector<uint8_t> px(static_cast<size_t>(size.x) * size.y * 4);
    glm::vec2 half = glm::vec2(size) * 0.5f;
    // A radius beyond half the shorter side would make the corners overlap: 30 on a 48 x 48 sprite
    // becomes 24.
    radius = std::min({radius, half.x, half.y});
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            glm::vec2 p = glm::vec2(x + 0.5f, y + 0.5f) - half;
            float d = RoundedBoxDistance(p, half, radius);
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Inside the border the fill blends in over one pixel.
            float inner = borderWidth > 0 ? std::clamp(-d - borderWidth + 0.5f, 0.0f, 1.0f) : 1.0f;
            // For a border width of 4 the border colour holds to a depth of 3.5 pixels and the
            // fill has fully taken over at 4.5. Alpha blends too.
            glm::vec4 c = border + (fill - border) * inner;
            c.a *= coverage;
            Put(px, y * size.x + x, c);
        }
    }
    // The slice must clear the corner arc and the border line: radius 20 and width 4 give 25,
    // leaving 14 stretchable pixels of 64.
    float b = std::ceil(radius + borderWidth) + 1;
    return FromPixels(std::move(name), size, px.data(), glm::vec4(b));
}

Sprite& Sprite::Circle(std::string name, int diameter, float ringWidth, glm::vec4 color) {
    std::vector<uint8_t> px(static_cast<size_t>(diameter) * diameter * 4);
    float r = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            float d = glm::length(glm::vec2(x + 0.5f - r, y + 0.5f - r));
            float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            // With diameter 128 and ring width 8, coverage is full from 56.5 to 63.5 pixels out
            // and fades to nothing at 55.5 and 64.5.
            if (ringWidth > 0) coverage *= std::clamp(d - (r - ringWidth) + 0.5f, 0.0f, 1.0f);
            Put(px, y * diameter + x, {color.r, color.g, color.b, color.a * coverage});
        }
    }
    return FromPixels(std::move(name), {diameter, diameter}, px.data());
}

Sprite& Sprite::Gradient(std::string name, glm::ivec2 size, glm::vec4 bottom, glm::vec4 top) {
    std::vector<uint8_t> px(static_cast<size_t>(size.x) * size.y * 4);
    for (int y = 0; y < size.y; ++y) {
        // The last row reaches exactly the top colour; a single row would divide by zero, so it
        // takes the bottom colour.
        float t = size.y > 1 ? static_cast<float>(y) / (size.y - 1) : 0;
        for (int x = 0; x < size.x; ++x) Put(px, y * size.x + x, bottom + (top - bottom) * t);
    }
    return FromPixels(std::move(name), size, px.data());
}

Sprite& Sprite::Icon(std::string name, char32_t codepoint, int size) {
    Font* font = Font::Find("emoji");
    if (!font || !font->Has(codepoint)) font = Font::Default();
    const Font::Glyph* g = font ? &font->GetGlyph(codepoint, size) : nullptr;
    Sprite* sprite = Find(name);
    if (!sprite) {
        Sprites().push_back(std::make_unique<Sprite>());
        sprite = Sprites().back().get();
        sprite->name_ = std::move(name);
    }
    // The glyph already sits in the atlas: share its pixels.
    sprite->region_ = g && g->valid ? g->region : UiAtlas::Shared().White();
    // A name taken over from a sliced sprite must lose its old border.
    sprite->border_ = glm::vec4(0);
    return *sprite;
}

void Sprite::MakeDefaults() {
    // The first sprite stands for the whole set, so later calls cost one lookup.
    if (Find("panel")) return;
    RoundedRect("panel", {64, 64}, 20, 4, {1, 1, 1, 1}, {0.1f, 0.1f, 0.15f, 1});
    RoundedRect("button", {48, 48}, 14, 3, {1, 1, 1, 1}, {0, 0, 0, 0.35f});
    RoundedRect("bar", {32, 32}, 12, 0);
    Circle("round", 64);
    Circle("ring", 128, 8);
    Circle("knob", 64);
    Gradient("shade", {4, 64}, {0, 0, 0, 0.6f}, {0, 0, 0, 0});
}

}  // namespace clackrun
