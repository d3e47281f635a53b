/*
 * Turns world points into cells of one baked grid, and turns a requested set of cells into press
 * and release changes. A query goes from world to grid-local to coordinate to index, through a
 * lookup that is checked against the baked data first. A press request is compared with the list
 * of pressed cells, and only the differences reach the renderer and the events. Without a renderer
 * the list and the events still work.
 */
#include "keycap/grid/KeyCapRuntimeController.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "keycap/grid/KeyCapGridUtility.h"
#include "keycap/grid/KeyCapSystem.h"

namespace clackrun {

void KeyCapGridCellEvent::Describe(Type<KeyCapGridCellEvent>& type) {
    type.Field("listeners", &KeyCapGridCellEvent::listeners);
}

void KeyCapGridCellEvent::Invoke(KeyCapCoord coord) {
    handlers.Raise(coord);
    // Handlers in code run before the designer's listeners. The text is built only when there is a
    // listener; coordinate (3, -2) arrives as "3,-2".
    if (!listeners.listeners.empty()) listeners.Invoke(ActionArgument(fmt::format("{},{}", coord.x, coord.y)));
}

void KeyCapRuntimeController::Describe(Type<KeyCapRuntimeController>& type) {
    type.Base<Component>()
        .Field("bakedData", &KeyCapRuntimeController::bakedData)
        .Field("visualRenderer", &KeyCapRuntimeController::visualRenderer)
        .Field("onCellPressed", &KeyCapRuntimeController::onCellPressed)
        .Field("onCellReleased", &KeyCapRuntimeController::onCellReleased)
        .Action("Initialize Runtime", &KeyCapRuntimeController::InitializeRuntime);
}

void KeyCapRuntimeController::OnEnable() {
    // The lookup is built before the system is looked for, so the grid can answer position queries
    // even when none is found.
    InitializeRuntime();
    KeyCapSystem* system = KeyCapSystem::Ins();
    if (!system) {
        Log::Error("[KeyCapRuntimeController] KeyCapSystem is not ready.");
        SetEnabled(false);
        return;
    }
    // Remembered so that OnDisable unregisters from the system this grid registered with, whatever
    // Ins() returns by then.
    registeredSystem = Ref<KeyCapSystem>(system);
    system->Register(this);
}

void KeyCapRuntimeController::OnFrame() {
    EnsureLookup();
}

void KeyCapRuntimeController::OnDisable() {
    if (KeyCapSystem* system = registeredSystem.Get()) system->Unregister(this);
    registeredSystem.Reset();
    // Raises the cells at once instead of at the release speed; each one still raises its release
    // event.
    ReleaseAll(true);
}

void KeyCapRuntimeController::Configure(KeyCapBakedData* data, KeyCapChunkRenderer* renderer) {
    bakedData = Ref<KeyCapBakedData>(data);
    visualRenderer = Ref<KeyCapChunkRenderer>(renderer);
    InitializeRuntime();
}

void KeyCapRuntimeController::InitializeRuntime() {
    lookup.Build(bakedData.Get());
}

void KeyCapRuntimeController::EnsureLookup() {
    if (lookup.NeedsRebuild(bakedData.Get())) lookup.Build(bakedData.Get());
}

void KeyCapRuntimeController::ApplyRenderPolicy(Transform* detailTarget, Camera* cullingCamera, float nearRadius,
                                                float cullRadius, bool useFrustumCulling,
                                                KeyCapShadowCasting shadowCasting, bool receiveShadows) {
    KeyCapChunkRenderer* renderer = visualRenderer.Get();
    if (!renderer) {
        Log::Error("[KeyCapRuntimeController] Visual Renderer is required before applying render policy.");
        return;
    }
    renderer->ApplyRuntimePolicy(detailTarget, cullingCamera, nearRadius, cullRadius, useFrustumCulling, shadowCasting,
                                 receiveShadows);
}

bool KeyCapRuntimeController::TryWorldPositionToCell(glm::vec3 worldPosition, KeyCapCoord& coord, int& cellIndex,
                                                     float& distanceToCenter) {
    // Without baked data the caller gets a default coordinate, index -1 and the largest float as
    // distance. When only the lookup misses, coord holds the coordinate the point rounded to and
    // the distance stays at the largest float.
    coord = {};
    cellIndex = -1;
    distanceToCenter = std::numeric_limits<float>::max();
    const KeyCapBakedData* data = bakedData.Get();
    if (!data) return false;
    EnsureLookup();
    glm::vec3 local = WorldToGridLocal(worldPosition);
    coord = KeyCapGridUtility::LocalPositionToCoord(local, data->CellSpacing());
    if (!lookup.TryGetIndex(coord, cellIndex)) return false;
    glm::vec3 centre = data->Cells()[static_cast<size_t>(cellIndex)].LocalPosition;
    // Height is left out, so a point far above the cell still matches and the caller has to check
    // the vertical distance. Offsets of 0.3 in x and 0.4 in z give 0.5.
    distanceToCenter = glm::length(glm::vec2(local.x - centre.x, local.z - centre.z));
    return true;
}

bool KeyCapRuntimeController::TryGetCellIndex(KeyCapCoord coord, int& cellIndex) {
    EnsureLookup();
    return lookup.TryGetIndex(coord, cellIndex);
}

glm::vec3 KeyCapRuntimeController::WorldToGridLocal(glm::vec3 worldPosition) const {
    return GetTransform().InverseTransformPoint(worldPosition);
}

glm::vec3 KeyCapRuntimeController::GridLocalToWorld(glm::vec3 localPosition) const {
    return GetTransform().TransformPoint(localPosition);
}

KeyCapCoord KeyCapRuntimeController::LocalPositionToCoord(glm::vec3 localPosition) const {
    const KeyCapBakedData* data = bakedData.Get();
    return data ? KeyCapGridUtility::LocalPositionToCoord(localPosition, data->CellSpacing()) : KeyCapCoord{};
}

bool KeyCapRuntimeController::TryGetCellCenterLocal(int cellIndex, glm::vec3& localPosition) const {
    const KeyCapBakedData* data = bakedData.Get();
    if (!data || cellIndex < 0 || cellIndex >= data->Count()) {
        localPosition = glm::vec3(0);
        return false;
    }
    localPosition = data->Cells()[static_cast<size_t>(cellIndex)].LocalPosition;
    return true;
}

bool KeyCapRuntimeController::TryGetCellCenterWorld(int cellIndex, glm::vec3& worldPosition) const {
    glm::vec3 local;
    if (!TryGetCellCenterLocal(cellIndex, local)) {
        worldPosition = glm::vec3(0);
        return false;
    }
    worldPosition = GridLocalToWorld(local);
    return true;
}

void KeyCapRuntimeController::PressCells(std::span<const int> cellIndices, std::span<const KeyCapCoord> coords) {
    ApplyPressedSet(cellIndices, coords);
}

void KeyCapRuntimeController::PressCell(int cellIndex, KeyCapCoord coord) {
    if (cellIndex < 0) {
        ReleaseAll(false);
        return;
    }
    // The cell is viewed as a list of one, so any other pressed cell is released.
    ApplyPressedSet(std::span<const int>(&cellIndex, 1), std::span<const KeyCapCoord>(&coord, 1));
}

// Applies the difference between the pressed list and the request. With 4 and 7 pressed and 7 and
// 9 requested, 4 is released, 9 is pressed and 7 is left alone. Repeating the same request every
// frame therefore raises no further events.
void KeyCapRuntimeController::ApplyPressedSet(std::span<const int> cellIndices, std::span<const KeyCapCoord> coords) {
    targetPressedSet.clear();
    for (int index : cellIndices)
        if (index >= 0) targetPressedSet.insert(index);

    // Indices are gathered first because erasing from pressedCells while walking it would
    // invalidate the loop.
    releaseBuffer.clear();
    for (auto& [index, coord] : pressedCells)
        if (!targetPressedSet.contains(index)) releaseBuffer.push_back(index);
    for (int index : releaseBuffer) {
        auto it = std::find_if(pressedCells.begin(), pressedCells.end(), [&](auto& p) { return p.first == index; });
        // Copied out before the erase destroys the entry. The cell leaves the list before its
        // event is raised, so a release handler no longer finds it counted as pressed.
        KeyCapCoord coord = it->second;
        pressedCells.erase(it);
        if (KeyCapChunkRenderer* renderer = visualRenderer.Get()) renderer->SetCellPressed(index, false);
        onCellReleased.Invoke(coord);
    }

    // Presses follow the order the cells were given in, once each.
    const size_t paired = std::min(cellIndices.size(), coords.size());
    for (size_t i = 0; i < cellIndices.size(); ++i) {
        int index = cellIndices[i];
        if (index < 0) continue;
        // Skips cells that are already held, and also the second copy of an index given twice,
        // since the first copy is in the list by then.
        if (std::any_of(pressedCells.begin(), pressedCells.end(), [&](auto& p) { return p.first == index; })) continue;
        KeyCapCoord coord;
        // Only the first "paired" indices have a coordinate beside them. With three different
        // indices and two coordinates, the third is not found in that range, so its coordinate
        // comes from the baked data, or stays at the default if the data has no such cell.
        auto given = std::find(cellIndices.begin(), cellIndices.begin() + static_cast<ptrdiff_t>(paired), index);
        KeyCapCellData cell;
        if (given != cellIndices.begin() + static_cast<ptrdiff_t>(paired)) {
            coord = coords[static_cast<size_t>(given - cellIndices.begin())];
        } else if (const KeyCapBakedData* data = bakedData.Get(); data && data->TryGetCell(index, cell)) {
            coord = cell.Coord;
        }
        pressedCells.emplace_back(index, coord);
        if (KeyCapChunkRenderer* renderer = visualRenderer.Get()) renderer->SetCellPressed(index, true);
        onCellPressed.Invoke(coord);
    }
    // Refreshed once after all the events, so handlers called above still read the previous
    // current cell.
    UpdateCurrent();
}

void KeyCapRuntimeController::ReleaseCurrentCell() {
    ReleaseAll(false);
}

void KeyCapRuntimeController::ReleaseCurrentCellImmediate() {
    ReleaseAll(true);
}

void KeyCapRuntimeController::ReleaseAll(bool immediate) {
    std::vector<std::pair<int, KeyCapCoord>> released;
    // The list is emptied before any event is raised, so handlers see no pressed cell and a nested
    // release does not raise the same cells twice.
    released.swap(pressedCells);
    for (auto& [index, coord] : released) {
        if (KeyCapChunkRenderer* renderer = visualRenderer.Get()) {
            if (immediate) {
                renderer->SetCellPressedImmediate(index, false);
            } else {
                renderer->SetCellPressed(index, false);
            }
        }
        onCellReleased.Invoke(coord);
    }
    UpdateCurrent();
}

void KeyCapRuntimeController::UpdateCurrent() {
    if (pressedCells.empty()) {
        currentPressedIndex = -1;
        currentPressedCoord = {};
    } else {
        // The oldest press still held is the current one. With 4 and then 7 held, releasing 4
        // makes 7 current.
        currentPressedIndex = pressedCells.front().first;
        currentPressedCoord = pressedCells.front().second;
    }
}

}  // namespace clackrun
