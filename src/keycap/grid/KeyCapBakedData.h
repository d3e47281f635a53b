#pragma once
// A baked keycap floor: a flat list of cells on a regular grid in the local
// space of the object that baked it. Grid-local x is the column axis, z the
// row axis, y the height; the cell spacing is the distance between
// neighbouring cell centres along x and z, in metres. Readers (the chunk
// renderer, the press runtime's lookup) compare DataVersion with the one they
// built from to know when to rebuild.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

// A cell's column (x) and row (y).
struct KeyCapCoord {
    static void Describe(Type<KeyCapCoord>& type);
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(KeyCapCoord, KeyCapCoord) = default;
    friend KeyCapCoord operator+(KeyCapCoord a, KeyCapCoord b) { return {a.x + b.x, a.y + b.y}; }
    friend KeyCapCoord operator-(KeyCapCoord a, KeyCapCoord b) { return {a.x - b.x, a.y - b.y}; }
};

struct KeyCapCoordHash {
    size_t operator()(KeyCapCoord c) const {
        return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) |
                                     static_cast<uint32_t>(c.y));
    }
};

// One cell. Written compactly in content: [coord, position, rotation, body, letter, quarter turns].
struct KeyCapCellData {
    static void Describe(Type<KeyCapCellData>& type);

    KeyCapCellData() = default;
    // Clamps the indices and turns; a rotation with no component above 1e-4 becomes identity.
    KeyCapCellData(KeyCapCoord coord, glm::vec3 localPosition, glm::quat localRotation, int bodyMaterialIndex,
                   int letterIndex, int letterRotationQuarterTurns);

    static bool IsValidRotation(const glm::quat& q);
    // LocalRotation, or identity when it is all zero; readers use this.
    glm::quat GetSafeLocalRotation() const { return IsValidRotation(LocalRotation) ? LocalRotation : Math::kIdentity; }

    KeyCapCoord Coord;
    glm::vec3 LocalPosition{0};  // grid-local centre after the bake's surface projection
    glm::quat LocalRotation{1, 0, 0, 0};
    int32_t BodyMaterialIndex = 0;           // into the renderer's body materials
    int32_t LetterIndex = 0;                 // layer of the letter array, 0..25 from the bake
    int32_t LetterRotationQuarterTurns = 0;  // letter yaw, 0..3
    // Not described, so neither written nor shown; nothing reads them.
    Color color = Color::White();
    int32_t VariantIndex = 0;
    float PressedAmount = 0;
};

class KeyCapBakedData final : public Component {
public:
    static void Describe(Type<KeyCapBakedData>& type);

    // Copies the cells; spacing components are raised to at least 0.01.
    void SetCells(glm::vec2 spacing, std::span<const KeyCapCellData> newCells);
    // Empties the cells and resets the bounds; the spacing stays.
    void Clear();
    // False, and an all-zero cell, for an index out of range.
    bool TryGetCell(int index, KeyCapCellData& cell) const;

    glm::vec2 CellSpacing() const { return cellSpacing; }
    const Bounds& LocalBounds() const { return localBounds; }
    std::span<const KeyCapCellData> Cells() const { return cells; }
    int Count() const { return static_cast<int>(cells.size()); }
    int DataVersion() const { return dataVersion; }

    glm::vec2 cellSpacing{0.55f, 0.55f};      // metres
    Bounds localBounds{Vec3(0), Vec3(0.5f)};  // around the cell centres, grid-local
    std::vector<KeyCapCellData> cells;        // sorted by row, then column, by the bake
    int32_t dataVersion = 0;                  // raised by every SetCells and Clear
};

}  // namespace clackrun
