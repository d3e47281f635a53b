/*
 * Shows one keyboard sound on a card and reports taps on it through Clicked. Bind fills unset
 * parts through ResolveReferences, writes the sound's state into them and remembers ownership, so
 * that the next Bind can tell a fresh unlock from an item owned all along. SetPreview changes the
 * play marker alone, without a full Bind. The click listener lives from OnEnable to OnDisable.
 */
#include "ui/shop/ShopSoundCard.h"

#include "gameplay/sound/SoundList.h"

namespace clackrun {

void ShopSoundCard::Describe(Type<ShopSoundCard>& type) {
    type.Base<Component>()
        .Field("cardButton", &ShopSoundCard::cardButton)
        .Field("iconImage", &ShopSoundCard::iconImage)
        .Field("equipRoot", &ShopSoundCard::equipRoot)
        .Field("playRoot", &ShopSoundCard::playRoot)
        .Field("titleText", &ShopSoundCard::titleText);
    DescribeCardLock(type);
    type.Action("Preview Unlock Feedback", &ShopSoundCard::PreviewUnlockFeedback)
        .Action("Resolve References", &ShopSoundCard::ResolveReferences);
}

void ShopSoundCard::ResolveReferences() {
    SceneObject& root = Owner();
    if (!cardButton) {
        cardButton = root.GetComponent<Button>();
        if (!cardButton) cardButton = root.GetComponentInChildren<Button>(true);
    }
    // Gives null when no object has one of the names, or when the first match carries no Image; it
    // does not go on to a later name in that case.
    auto image = [&](std::initializer_list<std::string_view> names) -> Image* {
        SceneObject* found = FindNamed(root, names);
        return found ? found->GetComponent<Image>() : nullptr;
    };
    if (!iconImage) iconImage = image({"IMG_Icon", "Icon"});
    if (!equipRoot) equipRoot = FindNamed(root, {"IMG_Equip", "EquipRoot", "Equipped", "IMG_Pick"});
    if (!lockRoot) lockRoot = FindNamed(root, {"IMG_Lock", "LockRoot", "Lock"});
    if (!playRoot) playRoot = FindNamed(root, {"IMG_Play", "PlayRoot", "SelectedRoot"});
    if (!titleText) {
        SceneObject* found = FindNamed(root, {"TXT_Title", "TXT_Name", "Title"});
        titleText = found ? found->GetComponent<Text>() : nullptr;
    }
    // Needs lockRoot, so it follows the lookups.
    CacheLock();
}

void ShopSoundCard::OnCreate() {
    ResolveReferences();
}

void ShopSoundCard::OnEnable() {
    // Covers a card whose button is still unset when it is enabled; without a button there would
    // be nothing to listen to.
    if (!cardButton) ResolveReferences();
    if (Button* button = cardButton.Get()) button->onClick.AddOnce(*this, &ShopSoundCard::HandleButtonClicked);
}

void ShopSoundCard::OnDisable() {
    if (Button* button = cardButton.Get()) button->onClick.RemoveAllListeners(*this);
    KillUnlockFeedback();
    // A card that is switched off and on again comes back without the play marker until it is told
    // otherwise.
    SetPreview(false);
}

void ShopSoundCard::OnDestroy() {
    KillUnlockFeedback();
}

void ShopSoundCard::HandleButtonClicked() {
    Clicked.Raise(*this);
}

void ShopSoundCard::Bind(SoundData* sound, bool owned, bool equipped, bool previewing) {
    ResolveReferences();
    boundSound = sound;
    soundId = sound ? sound->ID : std::string();
    // Without a sound the card is hidden and Bind ends early, leaving the remembered ownership
    // untouched.
    Owner().SetActive(sound != nullptr);
    if (!sound) return;
    if (Image* icon = iconImage.Get()) {
        icon->sprite = sound->ShopIcon();
        icon->SetEnabled(sound->ShopIcon() != nullptr);
    }
    if (Text* title = titleText.Get()) title->SetText(sound->DisplayName());
    if (SceneObject* marker = equipRoot.Get()) marker->SetActive(owned && equipped);
    SetPreview(previewing);
    // Three conditions make a fresh unlock: bound before, locked then, owned now. A sound owned at
    // its first Bind goes straight to the hidden lock.
    if (hasBoundOnce && !lastOwned && owned) {
        PlayUnlockFeedback(Owner(), true);
    } else if (!IsUnlockAnimating()) {
        ApplyLockState(!owned);
    }
    lastOwned = owned;
    hasBoundOnce = true;
}

void ShopSoundCard::SetPreview(bool previewing) {
    if (SceneObject* marker = playRoot.Get()) marker->SetActive(previewing);
}

void ShopSoundCard::PreviewUnlockFeedback() {
    // Plays whatever the ownership, and ends with the lock hidden until a later Bind applies the
    // real state.
    PlayUnlockFeedback(Owner(), true);
}

}  // namespace clackrun
