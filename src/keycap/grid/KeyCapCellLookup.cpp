/*
 * Maps coordinates to positions in the baked cell vector, which hold only for the data version
 * they were built from. The owner asks NeedsRebuild, calls Build when it says so, and then looks
 * cells up.
 */
#include "keycap/grid/KeyCapCellLookup.h"

namespace clackrun {

void KeyCapCellLookup::Build(const KeyCapBakedData* data) {
    coordToIndex.clear();
    // The cast only satisfies Ref, which takes a non-const pointer; this class never writes
    // through it.
    bakedData = Ref<KeyCapBakedData>(const_cast<KeyCapBakedData*>(data));
    cachedVersion = data ? data->DataVersion() : -1;
    if (!data) return;
    std::span<const KeyCapCellData> cells = data->Cells();
    coordToIndex.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) coordToIndex[cells[i].Coord] = static_cast<int>(i);
}

bool KeyCapCellLookup::NeedsRebuild(const KeyCapBakedData* data) const {
    // With no grid, a rebuild is due only while something old remains to be dropped.
    if (!data) return bakedData.Get() != nullptr || !coordToIndex.empty();
    return bakedData.Get() != data || cachedVersion != data->DataVersion();
}

bool KeyCapCellLookup::TryGetIndex(KeyCapCoord coord, int& index) const {
    auto it = coordToIndex.find(coord);
    if (it == coordToIndex.end()) {
        index = -1;
        return false;
    }
    index = it->second;
    return true;
}

void KeyCapCellLookup::Clear() {
    coordToIndex.clear();
    bakedData.Reset();
    cachedVersion = -1;
}

bool KeyCapCellLookup::IsValid() const {
    const KeyCapBakedData* data = bakedData.Get();
    return data && data->DataVersion() == cachedVersion;
}

}  // namespace clackrun
