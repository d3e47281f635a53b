#pragma once
// Where a baked floor has keycaps: a rectangle of columns x rows centred on
// the area's position, or an explicit list of cell coordinates, that either
// adds cells or erases them when the builder above it bakes. Added cells are
// projected down onto the level geometry by a ray; their body material and
// letter come from hashes of the coordinate and the seed, so the same seed
// bakes the same floor.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "keycap/grid/KeyCapBakedData.h"
#include "keycap/grid/KeyCapVisualSource.h"

namespace clackrun {

enum class KeyCapGridAreaMode : int32_t { Add = 0, Erase = 1 };
enum class KeyCapGridAreaShape : int32_t { GridArea = 0, FilledCells = 1 };
enum class KeyCapPainterRegionMode : int32_t { GridArea = 0, FillSurface = 1 };

class KeyCapArea final : public Component {
public:
    static void Describe(Type<KeyCapArea>& type);

    // Filled cells in list order, or rows then columns from the minimum corner.
    std::vector<KeyCapCoord> EnumerateCoordinates(const Transform* builderRoot, glm::vec2 spacing) const;
    KeyCapCoord GetMinCoord(const Transform* builderRoot, glm::vec2 spacing) const;
    // Casts down onto the surface; false, with a zero position and an all-zero rotation, on a miss.
    bool TryProjectCell(const Transform* builderRoot, glm::vec2 spacing, KeyCapCoord coord, glm::vec3& localPosition,
                        glm::quat& localRotation) const;
    int ResolveBodyMaterialIndex(KeyCapCoord coord) const;
    int ResolveLetterIndex(KeyCapCoord coord) const;
    void SnapTransformToGrid(const Transform* builderRoot, glm::vec2 spacing);
    std::string GetCellRangeLabel(const Transform* builderRoot, glm::vec2 spacing) const;
    void Configure(KeyCapGridAreaMode areaMode, int areaColumns, int areaRows, int32_t mask, float height,
                   float distance, float offset, KeyCapBodyMatPalette* palette, int seed, bool useRandomLetter,
                   int letterIndex);
    void SetMode(KeyCapGridAreaMode newMode) { mode = newMode; }
    void SetSize(int newColumns, int newRows);
    void SetFilledCoordinates(const std::vector<KeyCapCoord>& coordinates);
    void SetGizmoVisibility(bool visible) { drawGizmos = visible; }
    // Clamps the sizes, probe lengths, fixed letter and turns.
    void NormalizeSettings();

    bool ParticipateInBake() const { return participateInBake; }
    KeyCapGridAreaMode Mode() const { return mode; }
    KeyCapGridAreaShape Shape() const { return shape; }
    int Columns() const { return std::max(1, columns); }
    int Rows() const { return std::max(1, rows); }
    const std::vector<KeyCapCoord>& FilledCoordinates() const { return filledCoordinates; }
    int32_t SurfaceMask() const { return surfaceMask; }
    float ProbeHeight() const { return std::max(0.01f, probeHeight); }
    float ProbeDistance() const { return std::max(0.01f, probeDistance); }
    float SurfaceOffset() const { return surfaceOffset; }
    bool AlignToSurfaceNormal() const { return alignToSurfaceNormal; }
    KeyCapBodyMatPalette* BodyPalette() const { return bodyPalette.Get(); }
    int RandomSeed() const { return randomSeed; }
    bool RandomLetter() const { return randomLetter; }
    int FixedLetterIndex() const { return fixedLetterIndex; }
    int LetterRotationQuarterTurns() const { return letterRotationQuarterTurns; }

    bool participateInBake = true;
    KeyCapGridAreaMode mode = KeyCapGridAreaMode::Add;
    KeyCapGridAreaShape shape = KeyCapGridAreaShape::GridArea;
    int32_t columns = 10;
    int32_t rows = 10;
    std::vector<KeyCapCoord> filledCoordinates;
    int32_t surfaceMask = -1;      // one bit a layer
    float probeHeight = 1.5f;      // metres above the cell the ray starts
    float probeDistance = 4;       // metres below it the ray reaches
    float surfaceOffset = 0.015f;  // metres along the surface normal
    bool alignToSurfaceNormal = true;
    Ref<KeyCapBodyMatPalette> bodyPalette;
    int32_t randomSeed = 1001;
    bool randomLetter = true;
    int32_t fixedLetterIndex = 0;            // 0..25
    int32_t letterRotationQuarterTurns = 0;  // 0..3
    bool drawGizmos = true;

protected:
    void OnCreate() override { NormalizeSettings(); }
};

}  // namespace clackrun
