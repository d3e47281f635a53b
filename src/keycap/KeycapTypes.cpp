/*
 * Enters the keycap classes, structs and enums in the type registry under text names. The first
 * group holds the spawner-side types, and the second the grid-side types that describe and bake
 * floor cells. Each string repeats the C++ name exactly, including the different capitals in
 * Keycap and KeyCap.
 */
#include "keycap/KeycapTypes.h"

#include "keycap/grid/KeyCapArea.h"
#include "keycap/grid/KeyCapBakedData.h"
#include "keycap/grid/KeyCapBuilder.h"
#include "keycap/grid/KeyCapChunkRenderer.h"
#include "keycap/grid/KeyCapRuntimeController.h"
#include "keycap/grid/KeyCapSystem.h"
#include "keycap/grid/KeyCapVisualSource.h"
#include "keycap/spawner/GridParent.h"
#include "keycap/spawner/KeyboardSoundPlayer.h"
#include "keycap/spawner/Keycap.h"
#include "keycap/spawner/KeycapSpawner.h"

namespace clackrun {

void RegisterKeycapTypes(TypeRegistry& types) {
    types.Add<KeycapSlot>("KeycapSlot");
    types.Add<KeycapRect>("KeycapRect");
    types.Add<KeycapColorData>("KeycapColorData");
    types.Add<LetterMaterial>("LetterMaterial");
    types.Add<KeycapGroup>("KeycapGroup");
    types.Add<KeycapPoint>("KeycapPoint");
    types.Add<GridParent>("GridParent");
    types.Add<Keycap>("Keycap");
    types.Add<KeycapSpawner>("KeycapSpawner");
    types.Add<PlayerHub>("PlayerHub");
    types.Add<KeyboardSoundPlayer>("KeyboardSoundPlayer");

    // Enums are added with explicit pairs of text and value, so a new enumerator needs its own
    // pair here.
    types.AddEnum<KeyCapShadowCasting>("KeyCapShadowCasting", {{"Off", KeyCapShadowCasting::Off},
                                                               {"On", KeyCapShadowCasting::On},
                                                               {"TwoSided", KeyCapShadowCasting::TwoSided},
                                                               {"ShadowsOnly", KeyCapShadowCasting::ShadowsOnly}});
    types.AddEnum<KeyCapGridAreaMode>("KeyCapGridAreaMode",
                                      {{"Add", KeyCapGridAreaMode::Add}, {"Erase", KeyCapGridAreaMode::Erase}});
    // KeyCapArea uses this for its shape field: GridArea derives cells from columns and rows,
    // FilledCells uses the stored list.
    types.AddEnum<KeyCapGridAreaShape>("KeyCapGridAreaShape", {{"GridArea", KeyCapGridAreaShape::GridArea},
                                                               {"FilledCells", KeyCapGridAreaShape::FilledCells}});
    // GridArea appears here and in KeyCapGridAreaShape; they are separate enums, so each keeps its
    // own list.
    types.AddEnum<KeyCapPainterRegionMode>(
        "KeyCapPainterRegionMode",
        {{"GridArea", KeyCapPainterRegionMode::GridArea}, {"FillSurface", KeyCapPainterRegionMode::FillSurface}});
    // KeyCapCoord is the element type of KeyCapArea's filledCoordinates field, and
    // KeyCapBodyMatPalette below is what its bodyPalette field refers to.
    types.Add<KeyCapCoord>("KeyCapCoord");
    types.Add<KeyCapCellData>("KeyCapCellData");
    types.Add<KeyCapGridCellEvent>("KeyCapGridCellEvent");
    types.Add<KeyCapBodyMatPalette>("KeyCapBodyMatPalette");
    types.Add<KeyCapBakedData>("KeyCapBakedData");
    types.Add<KeyCapVisualSource>("KeyCapVisualSource");
    types.Add<KeyCapChunkRenderer>("KeyCapChunkRenderer");
    types.Add<KeyCapRuntimeController>("KeyCapRuntimeController");
    types.Add<KeyCapSystem>("KeyCapSystem");
    types.Add<KeyCapArea>("KeyCapArea");
    types.Add<KeyCapBuilder>("KeyCapBuilder");
    types.Add<KeyCapAreaPainter>("KeyCapAreaPainter");
}

}  // namespace clackrun
