#pragma once
// The skin catalog in designer order: the shop's and the gift offers' order, the
// fallback skin (the first entry) and the bots' index. Lookups by ID trim it and
// ignore case, unlike other catalogs.
#include <string_view>

#include "library/core/ListBaseData.h"
#include "player/SkinData.h"

namespace clackrun {

class SkinDatabase final : public ListBaseData<SkinData> {
public:
    static void Describe(Type<SkinDatabase>& type);

    // Null for a blank ID or when no entry matches.
    SkinData* GetSkinById(std::string_view skinId) const;
    // Entry 0 itself, which may be empty; null for an empty list.
    SkinData* GetFirstSkin() const;
    // The index is clamped to the list; null for an empty list.
    SkinData* GetSkinByIndex(int index) const;
    int Count() const { return static_cast<int>(Datas.size()); }
};

}  // namespace clackrun
