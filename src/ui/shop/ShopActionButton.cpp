/*
 * Turns four flags into the look of one shop button: label, font, size, background, ad icon and
 * whether it takes taps. The three label states are empty, owned and still to get. Each part is
 * optional and skipped when its reference is empty.
 */
#include "ui/shop/ShopActionButton.h"

namespace clackrun {

void ShopActionButton::ShowActionButton(bool hasSelection, bool owned, bool equipped, bool hasCatalog) {
    if (Text* text = actionText.Get()) {
        if (!hasSelection) {
            text->SetText("");
        } else if (owned) {
            text->SetText(equipped ? equippedLabel : equipLabel);
            if (ownedTextFont) text->font = ownedTextFont;
            if (ownedTextSize > 0) text->fontSize = ownedTextSize;
        } else {
            text->SetText(getLabel);
            if (getTextFont) text->font = getTextFont;
            if (getTextSize > 0) text->fontSize = getTextSize;
        }
    }
    if (Image* image = actionButtonImage.Get()) {
        // With no selection the Get background is used, even if owned is passed as true; a missing
        // sprite leaves the current one in place.
        Sprite* sprite = hasSelection && owned ? ownedButtonSprite.Get() : getButtonSprite.Get();
        if (sprite) image->sprite = sprite;
    }
    if (SceneObject* icon = actionAdsIconRoot.Get()) icon->SetActive(hasSelection && !owned);
    if (Button* button = actionButton.Get()) button->SetInteractable(hasSelection && hasCatalog);
}

}  // namespace clackrun
