/*
 * Converts between grid-local positions and integer cell coordinates, and boxes a set of cells. A
 * coordinate's y runs along local z, and the conversions share one spacing clamp so that they
 * agree on where cell centres lie.
 */
#include "keycap/grid/KeyCapGridUtility.h"

#include <algorithm>
#include <cmath>

namespace clackrun::KeyCapGridUtility {

glm::vec2 GetSafeCellSpacing(glm::vec2 spacing) {
    return {std::max(spacing.x, 0.01f), std::max(spacing.y, 0.01f)};
}

int RoundToInt(float value) {
    // nearbyint follows the current rounding mode, which is to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

KeyCapCoord LocalPositionToCoord(glm::vec3 localPosition, glm::vec2 spacing) {
    glm::vec2 s = GetSafeCellSpacing(spacing);
    // With a spacing of 2, x = 3 gives 1.5 and rounds to 2, while x = 1 gives 0.5 and rounds to 0.
    return {RoundToInt(localPosition.x / s.x), RoundToInt(localPosition.z / s.y)};
}

glm::vec3 CoordToLocalPosition(KeyCapCoord coord, glm::vec2 spacing) {
    glm::vec2 s = GetSafeCellSpacing(spacing);
    return {s.x * static_cast<float>(coord.x), 0, s.y * static_cast<float>(coord.y)};
}

glm::vec3 SnapLocalPosition(glm::vec3 localPosition, glm::vec2 spacing) {
    glm::vec2 s = GetSafeCellSpacing(spacing);
    return {s.x * static_cast<float>(RoundToInt(localPosition.x / s.x)), localPosition.y,
            s.y * static_cast<float>(RoundToInt(localPosition.z / s.y))};
}

Bounds CalculateLocalBounds(std::span<const KeyCapCellData> cells) {
    if (cells.empty()) return Bounds{Vec3(0), Vec3(0.5f)};
    Vec3 lo = cells.front().LocalPosition, hi = lo;
    for (const KeyCapCellData& c : cells) {
        lo = glm::min(lo, c.LocalPosition);
        hi = glm::max(hi, c.LocalPosition);
    }
    // A single cell has no extent, so each axis becomes 0.01, then 1.01, and the half extent is
    // 0.505.
    Vec3 size = glm::max(hi - lo, Vec3(0.01f)) + Vec3(1);
    return Bounds{(lo + hi) * 0.5f, size * 0.5f};
}

}  // namespace clackrun::KeyCapGridUtility
