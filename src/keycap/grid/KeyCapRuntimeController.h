#pragma once
// Makes one baked grid react to presses: maps world positions to cells
// through a coordinate lookup, keeps the set of pressed cells, tells the
// renderer to sink and raise them and raises its own events with each cell's
// coordinate. It registers with the scene's KeyCapSystem when enabled (and
// disables itself when there is none, though the grid still draws); the
// system decides which cells are pressed each frame.
#include <glm/vec3.hpp>

#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/DesignerEvent.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "keycap/grid/KeyCapBakedData.h"
#include "keycap/grid/KeyCapCellLookup.h"
#include "keycap/grid/KeyCapChunkRenderer.h"

namespace clackrun {

class KeyCapSystem;

// Raised with a cell's coordinate: code listens on handlers; a designer's
// listeners get the coordinate as the text "x,y".
struct KeyCapGridCellEvent {
    static void Describe(Type<KeyCapGridCellEvent>& type);
    void Invoke(KeyCapCoord coord);

    DesignerEvent listeners;
    Event<KeyCapCoord> handlers;
};

class KeyCapRuntimeController final : public Component {
public:
    static void Describe(Type<KeyCapRuntimeController>& type);

    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    void Configure(KeyCapBakedData* data, KeyCapChunkRenderer* renderer);
    void InitializeRuntime();
    void ApplyRenderPolicy(Transform* detailTarget, Camera* cullingCamera, float nearRadius, float cullRadius,
                           bool useFrustumCulling, KeyCapShadowCasting shadowCasting, bool receiveShadows);

    // The cell under a world point; distance is horizontal, grid-local, to its centre.
    bool TryWorldPositionToCell(glm::vec3 worldPosition, KeyCapCoord& coord, int& cellIndex, float& distanceToCenter);
    bool TryGetCellIndex(KeyCapCoord coord, int& cellIndex);
    glm::vec3 WorldToGridLocal(glm::vec3 worldPosition) const;
    glm::vec3 GridLocalToWorld(glm::vec3 localPosition) const;
    KeyCapCoord LocalPositionToCoord(glm::vec3 localPosition) const;
    bool TryGetCellCenterLocal(int cellIndex, glm::vec3& localPosition) const;
    bool TryGetCellCenterWorld(int cellIndex, glm::vec3& worldPosition) const;

    // Makes the pressed set equal to these cells (parallel lists); releases come before presses.
    void PressCells(std::span<const int> cellIndices, std::span<const KeyCapCoord> coords);
    // A negative index releases every cell.
    void PressCell(int cellIndex, KeyCapCoord coord);
    void ReleaseCurrentCell();
    void ReleaseCurrentCellImmediate();

    KeyCapBakedData* BakedData() const { return bakedData.Get(); }
    KeyCapChunkRenderer* VisualRenderer() const { return visualRenderer.Get(); }
    const KeyCapCellLookup& Lookup() const { return lookup; }
    bool HasPressedCell() const { return !pressedCells.empty(); }
    int PressedCellCount() const { return static_cast<int>(pressedCells.size()); }
    int CurrentPressedIndex() const { return currentPressedIndex; }
    KeyCapCoord CurrentPressedCoord() const { return currentPressedCoord; }
    KeyCapGridCellEvent& OnCellPressed() { return onCellPressed; }
    KeyCapGridCellEvent& OnCellReleased() { return onCellReleased; }

    Ref<KeyCapBakedData> bakedData;
    Ref<KeyCapChunkRenderer> visualRenderer;
    KeyCapGridCellEvent onCellPressed;
    KeyCapGridCellEvent onCellReleased;

private:
    void EnsureLookup();
    void ApplyPressedSet(std::span<const int> cellIndices, std::span<const KeyCapCoord> coords);
    void ReleaseAll(bool immediate);
    void UpdateCurrent();

    KeyCapCellLookup lookup;
    // Insertion order decides the representative pressed cell.
    std::vector<std::pair<int, KeyCapCoord>> pressedCells;
    std::vector<int> releaseBuffer;
    std::unordered_set<int> targetPressedSet;
    int currentPressedIndex = -1;
    KeyCapCoord currentPressedCoord;
    Ref<KeyCapSystem> registeredSystem;
};

}  // namespace clackrun
