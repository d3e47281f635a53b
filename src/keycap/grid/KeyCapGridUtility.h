#pragma once
// Conversions between grid-local positions and cell coordinates. Rounding is
// to the nearest integer with halves to the even neighbour, in single
// precision; spacing components below 0.01 m are used as 0.01.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>

#include "engine/core/Math.h"
#include "keycap/grid/KeyCapBakedData.h"

namespace clackrun::KeyCapGridUtility {

glm::vec2 GetSafeCellSpacing(glm::vec2 spacing);
// Half-to-even rounding of a float to a whole number.
int RoundToInt(float value);
KeyCapCoord LocalPositionToCoord(glm::vec3 localPosition, glm::vec2 spacing);
glm::vec3 CoordToLocalPosition(KeyCapCoord coord, glm::vec2 spacing);
// Moves x and z to the nearest cell centre; y stays.
glm::vec3 SnapLocalPosition(glm::vec3 localPosition, glm::vec2 spacing);
// The box around the cell centres grown by 1 m on each axis (each axis at
// least 0.01 m before that); centre 0 and size 1 for no cells.
Bounds CalculateLocalBounds(std::span<const KeyCapCellData> cells);

}  // namespace clackrun::KeyCapGridUtility
