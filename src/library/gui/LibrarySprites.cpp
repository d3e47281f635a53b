/*
 * Paints two star sprites pixel by pixel from a signed distance to the star's outline, and makes a
 * hand icon beside them. Register hooks Lookup into Content once; after that, a request for one of
 * the three names draws the sprite if Sprite does not have it yet and returns the existing one
 * otherwise.
 */
#include "LibrarySprites.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Content.h"
#include "engine/ui/Sprite.h"

namespace clackrun {
namespace {

constexpr int kStarSize = 96;  // pixels

// Signed distance from p to a closed polygon: negative inside.
float PolygonDistance(glm::vec2 p, const std::array<glm::vec2, 10>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        // The clamp keeps the nearest point on the edge itself; without it, distances would be
        // measured to the endless line through the edge.
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Tests whether this edge crosses the horizontal line through p on one side of p. Each
        // crossing flips the sign, so an odd count means inside. Using >= at one end and < at the
        // other counts a corner shared by two edges once.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    // The loop compares squared distances, so one root at the end is enough.
    return sign * std::sqrt(d);
}

void Star(std::string_view name, glm::vec4 fill, glm::vec4 outline) {
    std::array<glm::vec2, 10> points{};
    // With 96 pixels, outer is 45.12 and inner 22.56. The y axis points up: the top tip lies at
    // 45.12 + 45.12 = 90.24.
    const float outer = kStarSize * 0.47f, inner = outer * 0.5f;
    const glm::vec2 centre(kStarSize * 0.5f, kStarSize * 0.47f);
    for (int i = 0; i < 10; ++i) {
        float angle = glm::radians(90.0f + 36.0f * static_cast<float>(i));  // first point straight up
        float r = i % 2 == 0 ? outer : inner;
        points[static_cast<size_t>(i)] = centre + r * glm::vec2(std::cos(angle), std::sin(angle));
    }
    const float border = kStarSize * 0.06f;
    std::vector<uint8_t> px(static_cast<size_t>(kStarSize) * kStarSize * 4);
    for (int y = 0; y < kStarSize; ++y) {
        for (int x = 0; x < kStarSize; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float d = PolygonDistance(p, points);
            // Smooths the edge over one pixel: d = 0.5 gives 0, d = 0 gives 0.5 and d = -0.5 gives
            // 1.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The same ramp moved inwards by the border of 5.76 pixels, so the outline colour
            // fills the gap between the two ramps.
            float inside = std::clamp(-d - border + 0.5f, 0.0f, 1.0f);
            // A lighter band at the top reads as a bevel.
            glm::vec4 body = glm::mix(fill, glm::vec4(1), p.y > centre.y + outer * 0.25f ? 0.25f : 0.0f);
            glm::vec4 c = glm::mix(outline, body, inside);
            c.a *= coverage;
            size_t i = (static_cast<size_t>(y) * kStarSize + static_cast<size_t>(x)) * 4;
            // Rounds to the nearest byte: 0.784 * 255 = 199.92 is stored as 200, where a plain
            // cast would give 199.
            for (int k = 0; k < 4; ++k) px[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(c[k] * 255));
        }
    }
    Sprite::FromPixels(std::string(name), {kStarSize, kStarSize}, px.data());
}

Object* Lookup(std::string_view name) {
    if (name != "star_lit" && name != "star_unlit" && name != "hand_point") return nullptr;
    if (Sprite* made = Sprite::Find(name)) return made;
    const glm::vec4 outline(0.11f, 0.106f, 0.227f, 1);  // the screens' dark outline
    if (name == "star_lit") Star(name, {1.0f, 0.784f, 0.239f, 1}, outline);
    if (name == "star_unlit") Star(name, {0.56f, 0.54f, 0.72f, 1}, outline);
    if (name == "hand_point") Sprite::Icon("hand_point", U'\U0001F446', 96);
    return Sprite::Find(name);
}

}  // namespace

void LibrarySprites::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Content::AddNamedObjects(Lookup);
}

}  // namespace clackrun
