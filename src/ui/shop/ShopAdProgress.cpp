/*
 * Keeps a count of finished ads per item in the save's list, found by a linear search on the key.
 * A key built by Key goes to Watched for reading or AddWatched for counting.
 */
#include "ui/shop/ShopAdProgress.h"

#include <algorithm>

#include "app/save/SaveSystem.h"
#include "engine/core/Strings.h"

namespace clackrun {

std::string ShopAdProgress::Key(std::string_view category, std::string_view itemId) {
    return std::string(category) + ":" + std::string(Strings::Trim(itemId));
}

int ShopAdProgress::Watched(const ShopSaveDataQZL& shop, std::string_view key, int required) {
    for (const ShopAdProgressSaveDataQZL& entry : shop.adProgress) {
        // The clamp touches the result, not the stored count: with 5 stored, required 3 gives 3
        // and required 0 gives 0.
        if (Strings::EqualsIgnoreCase(entry.key, key)) return std::clamp(entry.watchedAds, 0, std::max(0, required));
    }
    return 0;
}

int ShopAdProgress::AddWatched(SaveSystem* save, std::string_view key, int required, bool writeNow) {
    if (!save) return 0;
    save->EnsureLoaded();
    std::vector<ShopAdProgressSaveDataQZL>& list = save->Data().shop.adProgress;
    auto it = std::find_if(list.begin(), list.end(), [&](const ShopAdProgressSaveDataQZL& entry) {
        return Strings::EqualsIgnoreCase(entry.key, key);
    });
    // insert returns the new entry, so the step below serves old and new alike: with required 3, a
    // first ad goes 0 to 1 and a count of 3 stays 3.
    if (it == list.end()) it = list.insert(list.end(), {std::string(key), 0});
    it->watchedAds = std::clamp(it->watchedAds + 1, 0, std::max(0, required));
    int watched = it->watchedAds;
    save->MarkDirty();
    if (writeNow) save->Save();
    return watched;
}

}  // namespace clackrun
