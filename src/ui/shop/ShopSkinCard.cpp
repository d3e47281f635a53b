/*
 * Shows one skin on a card and reports taps on it through Clicked. ResolveReferences fills the
 * parts that are unset, and Bind then writes the skin's state into them and can be called again
 * whenever that state changes. Bind compares ownership with the previous call, so the unlock show
 * plays on the change from locked to owned. The click listener lives from OnEnable to OnDisable.
 */
#include "ui/shop/ShopSkinCard.h"

#include "player/SkinData.h"

namespace clackrun {

void ShopSkinCard::Describe(Type<ShopSkinCard>& type) {
    type.Base<Component>()
        .Field("cardButton", &ShopSkinCard::cardButton)
        .Field("skinImage", &ShopSkinCard::skinImage)
        .Field("selectedRoot", &ShopSkinCard::selectedRoot)
        .Field("equippedFrameImage", &ShopSkinCard::equippedFrameImage)
        .Field("adsIconRoot", &ShopSkinCard::adsIconRoot)
        .Field("normalFrameSprite", &ShopSkinCard::normalFrameSprite)
        .Field("equippedFrameSprite", &ShopSkinCard::equippedFrameSprite);
    DescribeCardLock(type);
    type.Action("Preview Unlock Feedback", &ShopSkinCard::PreviewUnlockFeedback)
        .Action("Resolve References", &ShopSkinCard::ResolveReferences);
}

void ShopSkinCard::ResolveReferences() {
    SceneObject& root = Owner();
    if (!cardButton) {
        // A button on the card's own object wins over one further down.
        cardButton = root.GetComponent<Button>();
        if (!cardButton) cardButton = root.GetComponentInChildren<Button>(true);
    }
    if (!skinImage) {
        SceneObject* found = FindNamed(root, {"IMG_Skin", "IMG_Icon", "Skin", "Icon"});
        skinImage = found ? found->GetComponent<Image>() : nullptr;
    }
    if (!selectedRoot) selectedRoot = FindNamed(root, {"IMG_Pick", "IMG_Equip", "Pick", "Selected", "SelectedRoot"});
    if (!equippedFrameImage) equippedFrameImage = root.GetComponent<Image>();
    if (!lockRoot) lockRoot = FindNamed(root, {"IMG_Lock", "LockRoot", "Lock"});
    if (!adsIconRoot) adsIconRoot = FindNamed(root, {"IMG_IconAds", "IconAds", "AdsIcon", "IMG_Ads"});
    // Comes after lockRoot is looked up, since CacheLock does nothing without it.
    CacheLock();
}

void ShopSkinCard::OnCreate() {
    ResolveReferences();
}

void ShopSkinCard::OnEnable() {
    if (!cardButton) ResolveReferences();
    if (Button* button = cardButton.Get()) button->onClick.AddOnce(*this, &ShopSkinCard::HandleButtonClicked);
}

void ShopSkinCard::OnDisable() {
    if (Button* button = cardButton.Get()) button->onClick.RemoveAllListeners(*this);
    // Stops the sequence and clears the animating flag, so a later Bind can put the lock at rest.
    KillUnlockFeedback();
}

void ShopSkinCard::OnDestroy() {
    KillUnlockFeedback();
}

void ShopSkinCard::HandleButtonClicked() {
    Clicked.Raise(*this);
}

void ShopSkinCard::Bind(SkinData* skin, bool owned, bool selected, bool equipped, int adsProgress, int requiredAds) {
    ResolveReferences();
    boundSkin = skin;
    skinId = skin ? skin->ID : std::string();
    // Without a skin the card is hidden and the rest of its state is left as it was.
    Owner().SetActive(skin != nullptr);
    if (!skin) return;
    if (Image* image = skinImage.Get()) {
        Sprite* icon = skin->ShopIcon();
        image->sprite = icon;
        image->SetEnabled(icon != nullptr);
    }
    if (SceneObject* marker = selectedRoot.Get()) marker->SetActive(selected);
    if (Image* frame = equippedFrameImage.Get()) {
        // The frame's sprite is taken once, before the first change to it below. Taken later, it
        // could be the equipped sprite, and the card would keep that look after the skin is taken
        // off.
        if (!normalFrameCached) {
            cachedNormalFrameSprite = frame->sprite;
            normalFrameCached = true;
        }
        Sprite* chosen = equipped            ? equippedFrameSprite.Get()
                         : normalFrameSprite ? normalFrameSprite.Get()
                                             : cachedNormalFrameSprite.Get();
        if (chosen) frame->sprite = chosen;
    }
    if (owned) {
        if (SceneObject* ads = adsIconRoot.Get()) ads->SetActive(false);
        // The first Bind of an owned skin plays nothing; an earlier Bind must have seen it locked.
        if (hasBoundOnce && !lastOwned) {
            PlayUnlockFeedback(Owner(), false);
            lastOwned = true;
            return;
        }
    } else if (SceneObject* ads = adsIconRoot.Get()) {
        // With 3 ads required the icon shows at progress 2 and hides at 3; a skin that requires 0
        // ads shows none.
        ads->SetActive(requiredAds > 0 && adsProgress < requiredAds);
    }
    // A refresh during the show, such as a tap on another card, leaves the lock alone; the show's
    // own end hides it.
    if (!IsUnlockAnimating()) ApplyLockState(!owned);
    lastOwned = owned;
    hasBoundOnce = true;
}

void ShopSkinCard::PreviewUnlockFeedback() {
    PlayUnlockFeedback(Owner(), false);
}

}  // namespace clackrun
