/*
 * Finds skins in the catalog by ID or position by scanning the inherited Datas list, and returns
 * null where there is none.
 */
#include "player/SkinDatabase.h"

#include <algorithm>

#include "engine/core/Strings.h"

namespace clackrun {

void SkinDatabase::Describe(Type<SkinDatabase>& type) {
    type.Base<ListBaseData<SkinData>>();
}

SkinData* SkinDatabase::GetSkinById(std::string_view skinId) const {
    std::string_view id = Strings::Trim(skinId);
    if (id.empty()) return nullptr;
    for (const Ref<SkinData>& entry : Datas) {
        // Empty entries are skipped, and the first match wins when IDs repeat.
        if (SkinData* skin = entry.Get(); skin && Strings::EqualsIgnoreCase(skin->ID, id)) return skin;
    }
    return nullptr;
}

SkinData* SkinDatabase::GetFirstSkin() const {
    return Datas.empty() ? nullptr : Datas.front().Get();
}

SkinData* SkinDatabase::GetSkinByIndex(int index) const {
    if (Datas.empty()) return nullptr;
    // With three entries, index 7 gives entry 2 and -1 gives entry 0.
    return Datas[static_cast<size_t>(std::clamp(index, 0, Count() - 1))].Get();
}

}  // namespace clackrun
