#pragma once
// An axis-aligned rectangle: position of the lower-left corner and size. UI
// rectangles are in canvas units with a lower-left origin unless a name says
// otherwise.
#include <glm/vec2.hpp>

#include <algorithm>

namespace clackrun {

struct UiRect {
    glm::vec2 min{0};   // lower-left corner
    glm::vec2 size{0};  // never negative once normalised

    static UiRect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo, hi - lo}; }

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool Empty() const { return size.x <= 0 || size.y <= 0; }
    // The overlap; empty (zero size) when there is none.
    UiRect Intersect(const UiRect& o) const {
        glm::vec2 lo{std::max(min.x, o.min.x), std::max(min.y, o.min.y)};
        glm::vec2 hi{std::min(Max().x, o.Max().x), std::min(Max().y, o.Max().y)};
        return {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace clackrun
