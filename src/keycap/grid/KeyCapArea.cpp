/*
 * Answers a bake's questions about one area: which cells it covers, where each lies on the level
 * surface, and which body material and letter it gets. Coordinates are integer steps of the
 * spacing in the builder root's local space, or in world space when the root is null.
 * EnumerateCoordinates supplies the coordinates, and the projection and resolve methods then take
 * them one at a time. The setters keep shape and filledCoordinates in step, so a rectangle never
 * keeps an old cell list.
 */
#include "keycap/grid/KeyCapArea.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "keycap/grid/KeyCapGridUtility.h"

namespace clackrun {
namespace {

// Keeps both spacings at 0.01 or more, so GetMinCoord never divides by zero.
glm::vec2 AreaSpacing(glm::vec2 spacing) {
    return glm::max(spacing, glm::vec2(0.01f));
}

// Wrapping 32-bit arithmetic, done unsigned so overflow is defined.
int32_t Wrap(uint32_t v) {
    return static_cast<int32_t>(v);
}

}  // namespace

void KeyCapArea::Describe(Type<KeyCapArea>& type) {
    type.Base<Component>()
        .Field("participateInBake", &KeyCapArea::participateInBake)
        .Field("mode", &KeyCapArea::mode)
        .Field("shape", &KeyCapArea::shape)
        .Field("columns", &KeyCapArea::columns)
        .Field("rows", &KeyCapArea::rows)
        .Field("filledCoordinates", &KeyCapArea::filledCoordinates)
        .Field("surfaceMask", &KeyCapArea::surfaceMask)
        .Field("probeHeight", &KeyCapArea::probeHeight)
        .Field("probeDistance", &KeyCapArea::probeDistance)
        .Field("surfaceOffset", &KeyCapArea::surfaceOffset)
        .Field("alignToSurfaceNormal", &KeyCapArea::alignToSurfaceNormal)
        .Field("bodyPalette", &KeyCapArea::bodyPalette)
        .Field("randomSeed", &KeyCapArea::randomSeed)
        .Field("randomLetter", &KeyCapArea::randomLetter)
        .Field("fixedLetterIndex", &KeyCapArea::fixedLetterIndex)
        .Field("letterRotationQuarterTurns", &KeyCapArea::letterRotationQuarterTurns)
        .Field("drawGizmos", &KeyCapArea::drawGizmos);
}

// Size and probe getters clamp again on reading, but the fixed letter and quarter turns are
// returned raw, so their ranges depend on this call.
void KeyCapArea::NormalizeSettings() {
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    probeHeight = std::max(0.01f, probeHeight);
    probeDistance = std::max(0.01f, probeDistance);
    fixedLetterIndex = std::clamp(fixedLetterIndex, 0, 25);
    letterRotationQuarterTurns = std::clamp(letterRotationQuarterTurns, 0, 3);
}

KeyCapCoord KeyCapArea::GetMinCoord(const Transform* builderRoot, glm::vec2 spacing) const {
    glm::vec2 s = AreaSpacing(spacing);
    glm::vec3 p =
        builderRoot ? builderRoot->InverseTransformPoint(GetTransform().Position()) : GetTransform().Position();
    KeyCapCoord centre{KeyCapGridUtility::RoundToInt(p.x / s.x), KeyCapGridUtility::RoundToInt(p.z / s.y)};
    // Integer halving puts the extra cell of an even size on the positive side: 10 columns centred
    // on 0 start at -(9 / 2) = -4 and end at 5, while 3 columns run from -1 to 1.
    return centre - KeyCapCoord{(Columns() - 1) / 2, (Rows() - 1) / 2};
}

std::vector<KeyCapCoord> KeyCapArea::EnumerateCoordinates(const Transform* builderRoot, glm::vec2 spacing) const {
    // An explicit list ignores the area's position and the spacing.
    if (shape == KeyCapGridAreaShape::FilledCells) return filledCoordinates;
    std::vector<KeyCapCoord> out;
    KeyCapCoord min = GetMinCoord(builderRoot, spacing);
    out.reserve(static_cast<size_t>(Columns()) * static_cast<size_t>(Rows()));
    for (int i = 0; i < Rows(); ++i)
        for (int c = 0; c < Columns(); ++c) out.push_back({min.x + c, min.y + i});
    return out;
}

bool KeyCapArea::TryProjectCell(const Transform* builderRoot, glm::vec2 spacing, KeyCapCoord coord,
                                glm::vec3& localPosition, glm::quat& localRotation) const {
    glm::vec2 s = AreaSpacing(spacing);
    // The coordinate's y is the row and maps to local z; local y stays 0 until the ray finds the
    // surface.
    glm::vec3 flat{s.x * static_cast<float>(coord.x), 0, s.y * static_cast<float>(coord.y)};
    glm::vec3 world = builderRoot ? builderRoot->TransformPoint(flat) : flat;
    PhysicsHit hit;
    const float height = ProbeHeight();
    // The ray runs down the world's y axis even under a tilted root. Its length includes the
    // starting height, so the defaults cast 1.5 + 4 = 5.5 metres and reach 4 below the cell.
    if (!Physics::Raycast(world + glm::vec3(0, height, 0), glm::vec3(0, -1, 0), hit, height + ProbeDistance(),
                          static_cast<uint32_t>(surfaceMask), TriggerQuery::Ignore)) {
        localPosition = glm::vec3(0);
        localRotation = glm::quat(0, 0, 0, 0);
        return false;
    }
    glm::vec3 point = hit.point + hit.normal * surfaceOffset;
    localPosition = builderRoot ? builderRoot->InverseTransformPoint(point) : point;
    if (!alignToSurfaceNormal) {
        localRotation = Math::kIdentity;
        return true;
    }
    auto toLocal = [&](glm::vec3 d) { return builderRoot ? builderRoot->InverseTransformDirection(d) : d; };
    auto normalised = [](glm::vec3 v) { return glm::length(v) <= 1e-5f ? glm::vec3(0) : glm::normalize(v); };
    glm::vec3 up = normalised(toLocal(hit.normal));
    glm::vec3 axis = builderRoot ? builderRoot->Forward() : glm::vec3(0, 0, 1);
    // Removing the part along the normal lays the root's forward axis flat on the surface, so
    // keycaps on a slope still line up with the grid.
    glm::vec3 forward = axis - hit.normal * glm::dot(axis, hit.normal);
    // When the normal is within about 2 degrees of the forward axis, almost nothing remains to
    // give a heading, so the right axis is used instead.
    if (glm::dot(forward, forward) < 0.001f) {
        axis = builderRoot ? builderRoot->Right() : glm::vec3(1, 0, 0);
        forward = axis - hit.normal * glm::dot(axis, hit.normal);
    }
    forward = normalised(toLocal(forward));
    localRotation = Math::LookRotation(forward, up);
    return true;
}

int KeyCapArea::ResolveBodyMaterialIndex(KeyCapCoord coord) const {
    const KeyCapBodyMatPalette* palette = bodyPalette.Get();
    if (!palette || palette->Count() == 0) return 0;
    // Unsigned arithmetic lets the products wrap, and masking the top bit keeps the remainder from
    // going negative. With seed 1001 and a palette of 4, cell (0, 0) hashes to 157766609 and takes
    // index 1, while cell (1, 0) hashes to 157766212 and takes index 0. Changing the formula or
    // the palette size changes baked floors.
    uint32_t h = (static_cast<uint32_t>(randomSeed) * 397u ^ static_cast<uint32_t>(coord.x)) * 397u ^
                 static_cast<uint32_t>(coord.y);
    return Wrap(h & 0x7fffffffu) % palette->Count();
}

int KeyCapArea::ResolveLetterIndex(KeyCapCoord coord) const {
    if (!randomLetter) return fixedLetterIndex;
    // Mixes the seed differently from the material hash, so letters don't simply follow body
    // materials. Seed 1001 at cell (0, 0) wraps to 598476936, which gives letter 18.
    uint32_t h = ((static_cast<uint32_t>(randomSeed) * 12307u + 6749u) ^ static_cast<uint32_t>(coord.x)) * 397u ^
                 static_cast<uint32_t>(coord.y);
    return Wrap(h & 0x7fffffffu) % 26;
}

void KeyCapArea::SnapTransformToGrid(const Transform* builderRoot, glm::vec2 spacing) {
    // Filled cells don't depend on the transform, so moving it would change nothing in the floor.
    if (!builderRoot || shape == KeyCapGridAreaShape::FilledCells) return;
    glm::vec3 p = builderRoot->InverseTransformPoint(GetTransform().Position());
    glm::vec3 snapped = KeyCapGridUtility::SnapLocalPosition(p, AreaSpacing(spacing));
    GetTransform().SetPosition(builderRoot->TransformPoint(snapped));
}

std::string KeyCapArea::GetCellRangeLabel(const Transform* builderRoot, glm::vec2 spacing) const {
    if (shape == KeyCapGridAreaShape::FilledCells) return fmt::format("Filled Cells: {}", filledCoordinates.size());
    KeyCapCoord min = GetMinCoord(builderRoot, spacing);
    // Both ends are inclusive: 10 columns from -4 read as X -4..5.
    return fmt::format("X {}..{} | Z {}..{}", min.x, min.x + Columns() - 1, min.y, min.y + Rows() - 1);
}

// Switches to a rectangle and applies the same limits as NormalizeSettings. Bake participation,
// normal alignment, quarter turns and gizmo visibility keep their earlier values.
void KeyCapArea::Configure(KeyCapGridAreaMode areaMode, int areaColumns, int areaRows, int32_t mask, float height,
                           float distance, float offset, KeyCapBodyMatPalette* palette, int seed, bool useRandomLetter,
                           int letterIndex) {
    mode = areaMode;
    shape = KeyCapGridAreaShape::GridArea;
    columns = std::max(1, areaColumns);
    rows = std::max(1, areaRows);
    bodyPalette = Ref<KeyCapBodyMatPalette>(palette);
    surfaceOffset = offset;
    surfaceMask = mask;
    probeHeight = std::max(0.01f, height);
    probeDistance = std::max(0.01f, distance);
    randomSeed = seed;
    randomLetter = useRandomLetter;
    fixedLetterIndex = std::clamp(letterIndex, 0, 25);
    filledCoordinates.clear();
}

void KeyCapArea::SetSize(int newColumns, int newRows) {
    shape = KeyCapGridAreaShape::GridArea;
    columns = std::max(1, newColumns);
    rows = std::max(1, newRows);
    filledCoordinates.clear();
}

void KeyCapArea::SetFilledCoordinates(const std::vector<KeyCapCoord>& coordinates) {
    shape = KeyCapGridAreaShape::FilledCells;
    filledCoordinates.clear();
    // Keeps the first of any duplicates and the given order, so one cell isn't listed twice. The
    // search is linear for each cell, so the cost grows with the square of the list. An empty
    // input leaves an area that covers nothing.
    for (KeyCapCoord c : coordinates)
        if (std::find(filledCoordinates.begin(), filledCoordinates.end(), c) == filledCoordinates.end())
            filledCoordinates.push_back(c);
}

}  // namespace clackrun
