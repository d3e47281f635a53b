#pragma once
// Coordinate to cell index over one baked grid, owned by a runtime controller.
// It remembers the grid's data version, so NeedsRebuild tells when the grid
// was baked or cleared since.
#include <unordered_map>

#include "keycap/grid/KeyCapBakedData.h"

namespace clackrun {

class KeyCapCellLookup {
public:
    // When two cells share a coordinate the later one wins.
    void Build(const KeyCapBakedData* data);
    bool NeedsRebuild(const KeyCapBakedData* data) const;
    bool TryGetIndex(KeyCapCoord coord, int& index) const;
    void Clear();
    int Count() const { return static_cast<int>(coordToIndex.size()); }
    // Built from a grid that still exists and has not changed since.
    bool IsValid() const;

    std::unordered_map<KeyCapCoord, int, KeyCapCoordHash> coordToIndex;
    Ref<KeyCapBakedData> bakedData;
    int cachedVersion = -1;
};

}  // namespace clackrun
