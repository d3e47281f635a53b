#pragma once
// One item of a free gift offer, as the gift popup shows it: which catalog it
// comes from, its id there, the name and the picture on its card. A blank id
// means no item. The icon is a content asset and outlives the record.
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "engine/ui/Sprite.h"

namespace clackrun {

enum class InterstitialGiftType { None = 0, Skin = 1, Sound = 2, Trail = 3 };

// Skin, then Sound, then Trail, then Skin again; anything else is followed by Skin.
inline InterstitialGiftType NextGiftType(InterstitialGiftType type) {
    switch (type) {
        case InterstitialGiftType::Skin:
            return InterstitialGiftType::Sound;
        case InterstitialGiftType::Sound:
            return InterstitialGiftType::Trail;
        default:
            return InterstitialGiftType::Skin;
    }
}

struct InterstitialGiftItemViewData {
    static void Describe(Type<InterstitialGiftItemViewData>& type) {
        type.Field("GiftType", &InterstitialGiftItemViewData::GiftType)
            .Field("ItemId", &InterstitialGiftItemViewData::ItemId)
            .Field("DisplayName", &InterstitialGiftItemViewData::DisplayName)
            .Field("Icon", &InterstitialGiftItemViewData::Icon);
    }

    InterstitialGiftItemViewData() = default;
    InterstitialGiftItemViewData(InterstitialGiftType giftType, std::string itemId, std::string displayName,
                                 Sprite* icon)
        : GiftType(giftType), ItemId(std::move(itemId)), DisplayName(std::move(displayName)), Icon(icon) {}

    InterstitialGiftType GiftType = InterstitialGiftType::None;
    std::string ItemId;
    std::string DisplayName;
    Ref<Sprite> Icon;  // may be none
};

}  // namespace clackrun
