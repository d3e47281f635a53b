/*
 * Holds a baked floor as a flat cell vector with its spacing, bounds and version, and registers
 * the stored fields. SetCells and Clear replace the contents and raise the version last, so a
 * reader that sees a new number finds cells and bounds that already match it. Cells built through
 * the constructor have their values brought into range; fields filled through Describe do not pass
 * through it.
 */
#include "keycap/grid/KeyCapBakedData.h"

#include <algorithm>
#include <cmath>

#include "keycap/grid/KeyCapGridUtility.h"

namespace clackrun {

void KeyCapCoord::Describe(Type<KeyCapCoord>& type) {
    type.Compact().Field("x", &KeyCapCoord::x).Field("y", &KeyCapCoord::y);
}

void KeyCapCellData::Describe(Type<KeyCapCellData>& type) {
    // The order of the fields is part of the compact form, so reordering them changes what stored
    // cells mean.
    type.Compact()
        .Field("Coord", &KeyCapCellData::Coord)
        .Field("LocalPosition", &KeyCapCellData::LocalPosition)
        .Field("LocalRotation", &KeyCapCellData::LocalRotation)
        .Field("BodyMaterialIndex", &KeyCapCellData::BodyMaterialIndex)
        .Field("LetterIndex", &KeyCapCellData::LetterIndex)
        .Field("LetterRotationQuarterTurns", &KeyCapCellData::LetterRotationQuarterTurns);
}

// Turns are clamped, not wrapped: 5 becomes 3 and -1 becomes 0. The two indices get no upper limit
// here.
KeyCapCellData::KeyCapCellData(KeyCapCoord coord, glm::vec3 localPosition, glm::quat localRotation,
                               int bodyMaterialIndex, int letterIndex, int letterRotationQuarterTurns)
    : Coord(coord),
      LocalPosition(localPosition),
      LocalRotation(IsValidRotation(localRotation) ? localRotation : Math::kIdentity),
      BodyMaterialIndex(std::max(0, bodyMaterialIndex)),
      LetterIndex(std::max(0, letterIndex)),
      LetterRotationQuarterTurns(std::clamp(letterRotationQuarterTurns, 0, 3)) {}

bool KeyCapCellData::IsValidRotation(const glm::quat& q) {
    return std::abs(q.x) > 0.0001f || std::abs(q.y) > 0.0001f || std::abs(q.z) > 0.0001f || std::abs(q.w) > 0.0001f;
}

void KeyCapBakedData::Describe(Type<KeyCapBakedData>& type) {
    type.Base<Component>()
        .Field("cellSpacing", &KeyCapBakedData::cellSpacing)
        .Field("localBounds", &KeyCapBakedData::localBounds)
        .Field("cells", &KeyCapBakedData::cells)
        .Field("dataVersion", &KeyCapBakedData::dataVersion);
}

// newCells must not view this object's own cells, because assign does not allow a source inside
// the same vector.
void KeyCapBakedData::SetCells(glm::vec2 spacing, std::span<const KeyCapCellData> newCells) {
    cellSpacing = KeyCapGridUtility::GetSafeCellSpacing(spacing);
    cells.assign(newCells.begin(), newCells.end());
    localBounds = KeyCapGridUtility::CalculateLocalBounds(cells);
    ++dataVersion;
}

void KeyCapBakedData::Clear() {
    cells.clear();
    localBounds = Bounds{Vec3(0), Vec3(0.5f)};
    ++dataVersion;
}

bool KeyCapBakedData::TryGetCell(int index, KeyCapCellData& cell) const {
    if (index < 0 || index >= Count()) {
        // A default cell has an identity rotation and a white colour, so both are overwritten to
        // make the result all zero.
        cell = KeyCapCellData();
        cell.LocalRotation = glm::quat(0, 0, 0, 0);
        cell.color = Color{0, 0, 0, 0};
        return false;
    }
    cell = cells[static_cast<size_t>(index)];
    return true;
}

}  // namespace clackrun
