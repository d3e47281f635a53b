#pragma once
// The one Get / Equip button of a shop, styled for the selected item: its
// label, font and size, its background and its ad icon. Shops carry it next
// to their screen base and list its settings with DescribeActionButton.
#include <string>

#include "engine/core/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace clackrun {

class ShopActionButton {
public:
    template <class T>
    static void DescribeActionButton(Type<T>& type) {
        type.Field("actionButton", &ShopActionButton::actionButton)
            .Field("actionText", &ShopActionButton::actionText)
            .Field("actionButtonImage", &ShopActionButton::actionButtonImage)
            .Field("actionAdsIconRoot", &ShopActionButton::actionAdsIconRoot)
            .Field("getButtonSprite", &ShopActionButton::getButtonSprite)
            .Field("ownedButtonSprite", &ShopActionButton::ownedButtonSprite)
            .Field("getLabel", &ShopActionButton::getLabel)
            .Field("getTextFont", &ShopActionButton::getTextFont)
            .Field("getTextSize", &ShopActionButton::getTextSize)
            .Field("equipLabel", &ShopActionButton::equipLabel)
            .Field("equippedLabel", &ShopActionButton::equippedLabel)
            .Field("ownedTextFont", &ShopActionButton::ownedTextFont)
            .Field("ownedTextSize", &ShopActionButton::ownedTextSize);
    }

    // hasSelection false: an empty label and no ad icon. The button takes taps
    // whenever something is selected and the shop has a catalog.
    void ShowActionButton(bool hasSelection, bool owned, bool equipped, bool hasCatalog = true);

    Ref<Button> actionButton;
    Ref<Text> actionText;
    Ref<Image> actionButtonImage;
    Ref<SceneObject> actionAdsIconRoot;  // shown while the selected item is not owned
    Ref<Sprite> getButtonSprite;
    Ref<Sprite> ownedButtonSprite;
    std::string getLabel = "Get";
    Ref<Font> getTextFont;
    float getTextSize = 0;  // 0 or less keeps the text's size
    std::string equipLabel = "Equip";
    std::string equippedLabel = "Equipped";
    Ref<Font> ownedTextFont;
    float ownedTextSize = 0;
};

}  // namespace clackrun
