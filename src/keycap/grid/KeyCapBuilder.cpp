/*
 * Turns the areas below a builder into baked cells and brings the components beside it up to date.
 * A bake runs one way: areas yield coordinates, these become cells in an ordered map, the map
 * fills the baked data, and the renderer and controller are refreshed from it. Cells name their
 * body material by index into a list collected in the same bake, so cells and list have to reach
 * the renderer together. Snapping, gizmos and area creation use the same builder transform and
 * spacing as the bake, which keeps them on its grid.
 */
#include "keycap/grid/KeyCapBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "keycap/grid/KeyCapGridUtility.h"

namespace clackrun {

void KeyCapBuilder::Describe(Type<KeyCapBuilder>& type) {
    // Three of the bake actions run the same bake; only the one with area snap moves the areas
    // first.
    type.Base<Component>()
        .Field("visualSource", &KeyCapBuilder::visualSource)
        .Field("defaultBodyPalette", &KeyCapBuilder::defaultBodyPalette)
        .Field("letterMaterial", &KeyCapBuilder::letterMaterial)
        .Field("chunkSize", &KeyCapBuilder::chunkSize)
        .Field("nearDistance", &KeyCapBuilder::nearDistance)
        .Field("cullDistance", &KeyCapBuilder::cullDistance)
        .Field("detailTarget", &KeyCapBuilder::detailTarget)
        .Field("renderInEditMode", &KeyCapBuilder::renderInEditMode)
        .Field("bakedData", &KeyCapBuilder::bakedData)
        .Field("visualRenderer", &KeyCapBuilder::visualRenderer)
        .Field("controller", &KeyCapBuilder::controller)
        .Field("includeInactiveAreas", &KeyCapBuilder::includeInactiveAreas)
        .Action("Ensure Components", &KeyCapBuilder::EnsureComponents)
        .Action("Bake KeyCap Grid", &KeyCapBuilder::BakeKeyCapGrid)
        .Action("Bake KeyCap Grid Without Area Snap", &KeyCapBuilder::BakeKeyCapGridWithoutAreaSnap)
        .Action("Bake KeyCap Grid With Area Snap", &KeyCapBuilder::BakeKeyCapGridWithAreaSnap)
        .Action("Bake Grid", &KeyCapBuilder::BakeGrid)
        .Action("Snap Layout Areas", &KeyCapBuilder::SnapLayoutAreas)
        .Action("Log Bake Area Report", &KeyCapBuilder::LogBakeAreaReport)
        .Action("Extract Visual From KeyCap FBX", &KeyCapBuilder::ExtractVisualFromKeyCapFbx)
        .Action("Clear Baked Grid", &KeyCapBuilder::ClearBakedGrid);
}

// The near distance is settled first because it is the lower limit of the cull distance: near 18
// with cull 10 ends as cull 18.
void KeyCapBuilder::NormalizeSettings() {
    chunkSize = std::max(1, chunkSize);
    nearDistance = std::max(0.0f, nearDistance);
    cullDistance = std::max(nearDistance, cullDistance);
}

// The lower limit of 0.001 keeps SnapWorldPosition from dividing by zero. Without a visual source
// the spacing is 0.55 metres on both axes.
glm::vec2 KeyCapBuilder::CellSpacing() const {
    const KeyCapVisualSource* source = visualSource.Get();
    return source ? glm::max(source->cellSpacing, glm::vec2(0.001f)) : glm::vec2(0.55f, 0.55f);
}

// Afterwards all three references point at components on this very object, so callers can
// dereference them without a check. A reference to a component on another object is replaced,
// which keeps a bake from writing into someone else's grid.
void KeyCapBuilder::EnsureComponents() {
    SceneObject& object = Owner();
    auto findOrAdd = [&]<class T>(Ref<T>& ref) {
        if (!ref || &ref->Owner() != &object) {
            T* found = object.GetComponent<T>();
            ref = Ref<T>(found ? found : &object.AddComponent<T>());
        }
    };
    findOrAdd(bakedData);
    findOrAdd(visualRenderer);
    findOrAdd(controller);
    // This has to follow the three lookups, since the controller is handed the data and renderer
    // they settle.
    controller->Configure(bakedData.Get(), visualRenderer.Get());
}

// Stops at the first problem, so fixing one message can bring up the next. The palette check also
// gives BakeGrid a non-empty palette to fall back on.
bool KeyCapBuilder::ValidateSetup() {
    KeyCapVisualSource* source = visualSource.Get();
    if (!source) {
        Log::Error("[KeyCapGridBuilder] Render Source is required.");
        return false;
    }
    if (!source->ValidateSetup(this)) return false;
    const KeyCapBodyMatPalette* palette = defaultBodyPalette.Get();
    if (!palette || palette->Count() == 0) {
        Log::Error("[KeyCapGridBuilder] Default Body Palette is required.");
        return false;
    }
    if (!letterMaterial) {
        Log::Error("[KeyCapGridBuilder] Letter Material is required.");
        return false;
    }
    return true;
}

std::vector<KeyCapArea*> KeyCapBuilder::FindAreas(bool includeInactive) const {
    return Owner().GetComponentsInChildren<KeyCapArea>(includeInactive);
}

// Gives each distinct material one slot in order of first use: materials A, B, A return 0, 1, 0. A
// null material returns 0 without being added, so its cell shares the slot of whichever material
// is registered first.
int KeyCapBuilder::GetOrAddMaterialIndex(Material* material) {
    if (!material) return 0;
    if (auto it = materialIndices.find(material); it != materialIndices.end()) return it->second;
    material->instancing = true;
    int index = static_cast<int>(bakedMaterials.size());
    bakedMaterials.emplace_back(material);
    materialIndices.emplace(material, index);
    return index;
}

// Rebuilds the whole floor from the areas and carries no cell over from the previous bake. If
// validation fails it returns before changing anything, so the earlier cells and material list
// stay in use.
void KeyCapBuilder::BakeGrid() {
    if (!ValidateSetup()) return;
    EnsureComponents();
    std::vector<KeyCapArea*> areas = FindAreas(includeInactiveAreas);
    bakedMaterials.clear();
    materialIndices.clear();
    const Transform* root = &GetTransform();
    const glm::vec2 spacing = CellSpacing();
    // Keyed by (row, column), which is also the order the cells are stored in.
    std::map<std::pair<int, int>, KeyCapCellData> cells;
    // Add areas are taken in hierarchy order, so where two of them overlap the later one decides
    // the cell.
    for (KeyCapArea* area : areas) {
        if (!area->ParticipateInBake() || area->Mode() != KeyCapGridAreaMode::Add) continue;
        KeyCapBodyMatPalette* palette = area->BodyPalette() ? area->BodyPalette() : defaultBodyPalette.Get();
        for (KeyCapCoord coord : area->EnumerateCoordinates(root, spacing)) {
            glm::vec3 position;
            glm::quat rotation;
            // A coordinate that fails to project adds nothing, but a cell that an earlier area
            // placed there stays.
            if (!area->TryProjectCell(root, spacing, coord, position, rotation)) continue;
            Material* material = palette ? palette->GetMaterial(area->ResolveBodyMaterialIndex(coord)) : nullptr;
            int body = GetOrAddMaterialIndex(material);
            // With the row first in the key, cells at column 3, row 0 and column 0, row 1 get the
            // keys (0, 3) and (1, 0), so all of row 0 is stored before row 1.
            cells.insert_or_assign(std::pair{coord.y, coord.x},
                                   KeyCapCellData(coord, position, rotation, body, area->ResolveLetterIndex(coord),
                                                  area->LetterRotationQuarterTurns()));
        }
    }
    // Erasing waits until all add areas are done, so an erase area wins wherever it sits in the
    // hierarchy. It works on coordinates alone, without projecting them, and erasing an absent
    // cell does nothing.
    for (KeyCapArea* area : areas) {
        if (!area->ParticipateInBake() || area->Mode() != KeyCapGridAreaMode::Erase) continue;
        for (KeyCapCoord coord : area->EnumerateCoordinates(root, spacing)) cells.erase(std::pair{coord.y, coord.x});
    }
    std::vector<KeyCapCellData> sorted;
    sorted.reserve(cells.size());
    for (auto& [key, cell] : cells) sorted.push_back(cell);
    // The order from here on matters: RebuildBatches reads the cells, spacing and version from the
    // baked data and the chunk size from the configured renderer, so both must be in place before
    // it runs.
    bakedData->SetCells(spacing, sorted);
    ConfigureRenderer();
    visualRenderer->RebuildBatches();
    controller->Configure(bakedData.Get(), visualRenderer.Get());
    controller->InitializeRuntime();
    Log::Info("[KeyCapGridBuilder] Baked {} cells from {} areas.", sorted.size(), areas.size());
}

// The material list is passed as a copy, so it is still held here when ExtractVisualFromKeyCapFbx
// configures the renderer again.
void KeyCapBuilder::ConfigureRenderer() {
    visualRenderer->Configure(bakedData.Get(), visualSource.Get(), bakedMaterials, letterMaterial.Get(), chunkSize,
                              nearDistance, cullDistance, detailTarget.Get(), renderInEditMode);
}

void KeyCapBuilder::BakeKeyCapGridWithAreaSnap() {
    SnapLayoutAreas();
    BakeGrid();
}

// Inactive areas and areas that sit out the bake are snapped too. A mode other than Add counts as
// erase.
void KeyCapBuilder::SnapAreas(bool add, bool erase) {
    const glm::vec2 spacing = CellSpacing();
    for (KeyCapArea* area : FindAreas(true)) {
        bool isAdd = area->Mode() == KeyCapGridAreaMode::Add;
        if ((isAdd && add) || (!isAdd && erase)) area->SnapTransformToGrid(&GetTransform(), spacing);
    }
}

void KeyCapBuilder::SnapLayoutAreas() {
    SnapAreas(true, true);
}

void KeyCapBuilder::SnapAddAreas() {
    SnapAreas(true, false);
}

void KeyCapBuilder::SnapEraseAreas() {
    SnapAreas(false, true);
}

// Applies the bake's own filters, so the counts are of areas the next bake would use. It fetches
// inactive areas as well and then drops them unless includeInactiveAreas is set.
void KeyCapBuilder::LogBakeAreaReport() {
    int total = 0, add = 0, other = 0;
    for (KeyCapArea* area : FindAreas(true)) {
        if (!area->ParticipateInBake()) continue;
        if (!includeInactiveAreas && !area->Owner().ActiveInHierarchy()) continue;
        ++total;
        if (area->Mode() == KeyCapGridAreaMode::Add) {
            ++add;
        } else {
            ++other;
        }
    }
    Log::Info("[KeyCapGridBuilder] Areas participating in bake: {} (Add: {}, Erase: {}).", total, add, other);
}

// Refreshes the renderer from the visual source without baking, so the cells and their version
// stay as they are.
void KeyCapBuilder::ExtractVisualFromKeyCapFbx() {
    KeyCapVisualSource* source = visualSource.Get();
    if (!source) {
        Log::Error(
            "[KeyCapGridBuilder] Render Source is required. The new Area-Bake system reads visual data from "
            "KeyCapRenderSource instead of extracting FBX data on the Builder.");
        return;
    }
    if (!source->ValidateSetup(this)) return;
    // Missing components are not added here; without a renderer or baked data, only the check of
    // the source takes place.
    if (KeyCapChunkRenderer* renderer = visualRenderer.Get(); renderer && bakedData) {
        // Before any bake of this session no materials were collected: keep the
        // renderer's own rather than leaving it with no bodies to draw.
        std::vector<Ref<Material>> materials = bakedMaterials.empty() ? renderer->bodyMaterials : bakedMaterials;
        renderer->Configure(bakedData.Get(), source, std::move(materials), letterMaterial.Get(), chunkSize,
                            nearDistance, cullDistance, detailTarget.Get(), renderInEditMode);
        renderer->RebuildBatches();
    }
    Log::Info(
        "[KeyCapGridBuilder] Render Source is valid. Visual meshes are now read directly from KeyCapRenderSource.");
}

// Works without a valid setup, since an empty floor needs no source, palette or letter material.
// The data is cleared before the rebuild, which then finds no cells and leaves the renderer
// without chunks.
void KeyCapBuilder::ClearBakedGrid() {
    EnsureComponents();
    bakedData->Clear();
    visualRenderer->RebuildBatches();
    controller->InitializeRuntime();
}

void KeyCapBuilder::SetAreaGizmoVisibility(bool visible) {
    for (KeyCapArea* area : FindAreas(true)) area->SetGizmoVisibility(visible);
}

std::string KeyCapBuilder::GetAreaCellRangeLabel(const KeyCapArea* area) const {
    if (!area) return "No Area";
    return area->GetCellRangeLabel(&GetTransform(), CellSpacing());
}

void KeyCapBuilder::DrawAreaGizmos() {
    RenderSystem* render = RenderSystem::Current();
    if (!render) return;
    const Transform* root = &GetTransform();
    const glm::vec2 s = CellSpacing();
    for (KeyCapArea* area : FindAreas(true)) {
        if (!area->drawGizmos) continue;
        Color colour =
            area->Mode() == KeyCapGridAreaMode::Add ? Color{0.15f, 1, 0.25f, 0.75f} : Color{1, 0.2f, 0.15f, 0.75f};
        for (KeyCapCoord coord : area->EnumerateCoordinates(root, s)) {
            glm::vec3 local;
            glm::quat rotation;
            // A cell that fails to project is still drawn, at its flat grid position, although the
            // bake would not add it.
            if (!area->TryProjectCell(root, s, coord, local, rotation))
                local = KeyCapGridUtility::CoordToLocalPosition(coord, s);
            render->DrawDebugBox(root->TransformPoint(local), Vec3(s.x * 0.9f, 0.025f, s.y * 0.9f), colour);
        }
    }
}

// Creates a child object with a configured area and never returns null. Without a palette the area
// receives the builder's default one.
KeyCapArea* KeyCapBuilder::CreateArea(KeyCapGridAreaMode mode, glm::vec3 worldCenter, glm::quat worldRotation,
                                      int columns, int rows, int32_t surfaceMask, float probeHeight,
                                      float probeDistance, float surfaceOffset, KeyCapBodyMatPalette* palette, int seed,
                                      bool randomLetter, int letterIndex) {
    // The number comes from the child count before the new object is attached, whatever kind the
    // children are: with four children an add area is named Area_Add_005. It is a label, not a
    // unique key.
    std::string name = fmt::format("{}_{:03}", mode == KeyCapGridAreaMode::Add ? "Area_Add" : "Area_Erase",
                                   GetTransform().ChildCount() + 1);
    SceneObject& object = SceneObject::Create(std::move(name));
    object.GetTransform().SetParent(&GetTransform(), true);
    object.GetTransform().SetPositionAndRotation(worldCenter, worldRotation);
    KeyCapArea& area = object.AddComponent<KeyCapArea>();
    area.Configure(mode, columns, rows, surfaceMask, probeHeight, probeDistance, surfaceOffset,
                   palette ? palette : defaultBodyPalette.Get(), seed, randomLetter, letterIndex);
    // Only the position is moved onto the grid; the rotation stays as the caller gave it.
    object.GetTransform().SetPosition(SnapWorldPosition(worldCenter));
    return &area;
}

// Starts from an unrotated area of 1 by 1 and then hands it the explicit coordinates, so the shape
// comes from the list and not from columns and rows.
KeyCapArea* KeyCapBuilder::CreateFilledArea(KeyCapGridAreaMode mode, glm::vec3 worldCenter,
                                            const std::vector<KeyCapCoord>& coordinates, int32_t surfaceMask,
                                            float probeHeight, float probeDistance, float surfaceOffset,
                                            KeyCapBodyMatPalette* palette, int seed, bool randomLetter,
                                            int letterIndex) {
    KeyCapArea* area = CreateArea(mode, worldCenter, Math::kIdentity, 1, 1, surfaceMask, probeHeight, probeDistance,
                                  surfaceOffset, palette, seed, randomLetter, letterIndex);
    area->SetFilledCoordinates(coordinates);
    return area;
}

// Rounds in the builder's local space, so the grid follows a moved or rotated builder. With a
// spacing of 0.55, a local x of 1.3 is 2.36 cells, which rounds to 2 and gives 1.1. The local
// height is kept, and the spacing's y component applies to local z.
glm::vec3 KeyCapBuilder::SnapWorldPosition(glm::vec3 worldPosition) const {
    glm::vec3 local = GetTransform().InverseTransformPoint(worldPosition);
    // The builder's spacing as it is (at least 1 mm), not the areas' 1 cm floor.
    glm::vec2 s = CellSpacing();
    glm::vec3 snapped{s.x * static_cast<float>(KeyCapGridUtility::RoundToInt(local.x / s.x)), local.y,
                      s.y * static_cast<float>(KeyCapGridUtility::RoundToInt(local.z / s.y))};
    return GetTransform().TransformPoint(snapped);
}

void KeyCapAreaPainter::Describe(Type<KeyCapAreaPainter>& type) {
    type.Base<Component>()
        .Field("targetBuilder", &KeyCapAreaPainter::targetBuilder)
        .Field("regionMode", &KeyCapAreaPainter::regionMode)
        .Field("columns", &KeyCapAreaPainter::columns)
        .Field("rows", &KeyCapAreaPainter::rows)
        .Field("fillLimit", &KeyCapAreaPainter::fillLimit)
        .Field("maxSurfaceAngle", &KeyCapAreaPainter::maxSurfaceAngle)
        .Field("maxSurfaceStep", &KeyCapAreaPainter::maxSurfaceStep)
        .Field("surfaceMask", &KeyCapAreaPainter::surfaceMask)
        .Field("probeHeight", &KeyCapAreaPainter::probeHeight)
        .Field("probeDistance", &KeyCapAreaPainter::probeDistance)
        .Field("surfaceOffset", &KeyCapAreaPainter::surfaceOffset)
        .Field("areaPalette", &KeyCapAreaPainter::areaPalette)
        .Field("randomSeed", &KeyCapAreaPainter::randomSeed)
        .Field("randomLetter", &KeyCapAreaPainter::randomLetter)
        .Field("fixedLetterIndex", &KeyCapAreaPainter::fixedLetterIndex)
        .Action("Rotate Grid Area 90", &KeyCapAreaPainter::RotateGridArea90);
}

// Keeps values set from outside usable: at least one column, row and fill cell, probe lengths
// above zero, and a fixed letter within the 26 layers 0 to 25.
void KeyCapAreaPainter::NormalizeSettings() {
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    fillLimit = std::max(1, fillLimit);
    maxSurfaceAngle = std::clamp(maxSurfaceAngle, 0.0f, 45.0f);
    maxSurfaceStep = std::max(0.0f, maxSurfaceStep);
    probeHeight = std::max(0.01f, probeHeight);
    probeDistance = std::max(0.01f, probeDistance);
    fixedLetterIndex = std::clamp(fixedLetterIndex, 0, 25);
}

// Turns the rectangle by exchanging its sides, so 10 by 4 becomes 4 by 10. The limits are applied
// again because the fields are public and may have changed since NormalizeSettings ran.
void KeyCapAreaPainter::RotateGridArea90() {
    std::swap(columns, rows);
    columns = std::max(1, columns);
    rows = std::max(1, rows);
}

}  // namespace clackrun
