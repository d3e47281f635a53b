#pragma once
// A picture in the shared UI atlas, drawn procedurally: the game commits no
// image files. A sprite has a size in pixels and, for slicing, a border that
// keeps its corners unstretched. Sprites are assets: they live for the process,
// found by name.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "engine/ui/UiAtlas.h"

namespace clackrun {

class Sprite final : public Object {
public:
    static void Describe(Type<Sprite>& type);

    // A registered sprite, or null.
    static Sprite* Find(std::string_view name);
    // A rounded rectangle of width x height pixels with a corner radius and an
    // inner border in another colour; its slicing border covers the corners.
    static Sprite& RoundedRect(std::string name, glm::ivec2 size, float radius, float borderWidth = 0,
                               glm::vec4 fill = glm::vec4(1), glm::vec4 border = glm::vec4(0, 0, 0, 1));
    // A filled disc, optionally a ring of that width.
    static Sprite& Circle(std::string name, int diameter, float ringWidth = 0, glm::vec4 color = glm::vec4(1));
    // A vertical gradient from bottom to top colour.
    static Sprite& Gradient(std::string name, glm::ivec2 size, glm::vec4 bottom, glm::vec4 top);
    // An icon drawn from a glyph of the emoji font (or any shipped font), size pixels high.
    static Sprite& Icon(std::string name, char32_t codepoint, int size = 64);
    // Registers RGBA8 pixels, bottom row first.
    static Sprite& FromPixels(std::string name, glm::ivec2 size, const uint8_t* rgba, glm::vec4 border = glm::vec4(0));
    // The built-in sprites the game's screens use: "panel", "button", "round", "ring", "bar", "knob", "shade".
    static void MakeDefaults();

    const std::string& Name() const { return name_; }
    const AtlasRegion& Region() const { return region_; }
    glm::vec2 Size() const { return {static_cast<float>(region_.width), static_cast<float>(region_.height)}; }
    // Left, bottom, right, top, in pixels.
    glm::vec4 Border() const { return border_; }
    bool HasBorder() const { return border_ != glm::vec4(0); }

private:
    std::string name_;
    AtlasRegion region_;
    glm::vec4 border_{0};
};

}  // namespace clackrun
