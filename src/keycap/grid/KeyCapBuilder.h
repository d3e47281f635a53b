#pragma once
// The root of one baked keycap floor. Baking walks the KeyCapAreas under it,
// projects every added cell onto the level below, gives it a body material
// and a letter, removes the erased cells and stores the sorted result in the
// KeyCapBakedData on this object; then it configures the chunk renderer and
// the runtime controller beside it. The bake is a designer's action; the game
// only reads its result. Log lines name it "KeyCapGridBuilder".
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "keycap/grid/KeyCapArea.h"
#include "keycap/grid/KeyCapBakedData.h"
#include "keycap/grid/KeyCapChunkRenderer.h"
#include "keycap/grid/KeyCapRuntimeController.h"
#include "keycap/grid/KeyCapVisualSource.h"

namespace clackrun {

class KeyCapBuilder final : public Component {
public:
    static void Describe(Type<KeyCapBuilder>& type);

    // Finds or adds the grid, renderer and controller on this object.
    void EnsureComponents();
    void EnsureKeyCapGridComponents() { EnsureComponents(); }
    [[deprecated("Use EnsureComponents instead.")]] void EnsureInstancedComponents() { EnsureComponents(); }
    void BakeGrid();
    void BakeKeyCapGrid() { BakeGrid(); }
    void BakeKeyCapGridWithoutAreaSnap() { BakeGrid(); }
    void BakeKeyCapGridWithAreaSnap();
    [[deprecated("Use BakeKeyCapGrid instead.")]] void BakeInstancedGrid() { BakeGrid(); }
    void SnapLayoutAreas();
    void SnapAddAreas();
    void SnapEraseAreas();
    void LogBakeAreaReport();
    // Checks the visual source and hands the renderer the meshes again.
    void ExtractVisualFromKeyCapFbx();
    void ClearBakedGrid();
    void SetAreaGizmoVisibility(bool visible);
    std::string GetAreaCellRangeLabel(const KeyCapArea* area) const;
    bool ValidateSetup();
    void PersistEditorState() {}
    // Draws each area's cells as wire boxes this frame: green adds, red erases.
    void DrawAreaGizmos();

    KeyCapArea* CreateArea(KeyCapGridAreaMode mode, glm::vec3 worldCenter, glm::quat worldRotation, int columns,
                           int rows, int32_t surfaceMask, float probeHeight, float probeDistance, float surfaceOffset,
                           KeyCapBodyMatPalette* palette, int seed, bool randomLetter, int letterIndex);
    KeyCapArea* CreateFilledArea(KeyCapGridAreaMode mode, glm::vec3 worldCenter,
                                 const std::vector<KeyCapCoord>& coordinates, int32_t surfaceMask, float probeHeight,
                                 float probeDistance, float surfaceOffset, KeyCapBodyMatPalette* palette, int seed,
                                 bool randomLetter, int letterIndex);
    glm::vec3 SnapWorldPosition(glm::vec3 worldPosition) const;
    // Areas below this object in hierarchy order; inactive ones too when asked.
    std::vector<KeyCapArea*> FindAreas(bool includeInactive) const;
    void NormalizeSettings();

    KeyCapVisualSource* VisualSource() const { return visualSource.Get(); }
    KeyCapBodyMatPalette* DefaultBodyPalette() const { return defaultBodyPalette.Get(); }
    Material* LetterMaterial() const { return letterMaterial.Get(); }
    KeyCapBakedData* BakedData() const { return bakedData.Get(); }
    KeyCapChunkRenderer* VisualRenderer() const { return visualRenderer.Get(); }
    KeyCapRuntimeController* Controller() const { return controller.Get(); }
    bool IncludeInactiveAreasInBake() const { return includeInactiveAreas; }
    glm::vec2 CellSpacing() const;

    Ref<KeyCapVisualSource> visualSource;
    Ref<KeyCapBodyMatPalette> defaultBodyPalette;
    Ref<Material> letterMaterial;
    int32_t chunkSize = 16;       // cells a side
    float nearDistance = 18;      // metres
    float cullDistance = 40;      // metres
    Ref<Transform> detailTarget;  // usually the player
    bool renderInEditMode = true;
    Ref<KeyCapBakedData> bakedData;
    Ref<KeyCapChunkRenderer> visualRenderer;
    Ref<KeyCapRuntimeController> controller;
    bool includeInactiveAreas = false;

protected:
    void OnCreate() override { NormalizeSettings(); }

private:
    int GetOrAddMaterialIndex(Material* material);
    void ConfigureRenderer();
    void SnapAreas(bool add, bool erase);

    // Bake scratch, not stored: the body materials in the order cells index them.
    std::vector<Ref<Material>> bakedMaterials;
    std::unordered_map<const Material*, int> materialIndices;
};

// The settings of the area painting tool, which creates areas through its builder.
class KeyCapAreaPainter final : public Component {
public:
    static void Describe(Type<KeyCapAreaPainter>& type);
    void RotateGridArea90();
    void NormalizeSettings();

    KeyCapBuilder* TargetBuilder() const { return targetBuilder.Get(); }
    KeyCapPainterRegionMode RegionMode() const { return regionMode; }
    int Columns() const { return columns; }
    int Rows() const { return rows; }
    int FillLimit() const { return fillLimit; }
    float MaxSurfaceAngle() const { return maxSurfaceAngle; }
    float MaxSurfaceStep() const { return maxSurfaceStep; }
    int32_t SurfaceMask() const { return surfaceMask; }
    float ProbeHeight() const { return probeHeight; }
    float ProbeDistance() const { return probeDistance; }
    float SurfaceOffset() const { return surfaceOffset; }
    KeyCapBodyMatPalette* AreaPalette() const { return areaPalette.Get(); }
    int RandomSeed() const { return randomSeed; }
    bool RandomLetter() const { return randomLetter; }
    int FixedLetterIndex() const { return fixedLetterIndex; }

    Ref<KeyCapBuilder> targetBuilder;
    KeyCapPainterRegionMode regionMode = KeyCapPainterRegionMode::GridArea;
    int32_t columns = 10;
    int32_t rows = 10;
    int32_t fillLimit = 5000;      // cells a surface fill may take
    float maxSurfaceAngle = 8;     // degrees, 0..45
    float maxSurfaceStep = 0.15f;  // metres
    int32_t surfaceMask = -1;
    float probeHeight = 1.5f;
    float probeDistance = 4;
    float surfaceOffset = 0.015f;
    Ref<KeyCapBodyMatPalette> areaPalette;
    int32_t randomSeed = 1001;
    bool randomLetter = true;
    int32_t fixedLetterIndex = 0;

protected:
    void OnCreate() override { NormalizeSettings(); }
};

}  // namespace clackrun
