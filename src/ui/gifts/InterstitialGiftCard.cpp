/*
 * Shows one gift item and turns a press of its button into the Clicked event. ResolveReferences
 * finds the parts by name, Bind copies the item and fills them, and Subscribe ties the button to
 * HandleClick while the card is enabled. The stored item also decides whether the button may be
 * pressed, both in Bind and when SetBusy lifts the busy state.
 */
#include "ui/gifts/InterstitialGiftCard.h"

#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace clackrun {

namespace {

bool HasItem(const InterstitialGiftItemViewData& data) {
    return !Strings::Trim(data.ItemId).empty();
}

}  // namespace

void InterstitialGiftCard::Describe(Type<InterstitialGiftCard>& type) {
    type.Base<Component>()
        .Field("skinIconRoot", &InterstitialGiftCard::skinIconRoot)
        .Field("skinIconImage", &InterstitialGiftCard::skinIconImage)
        .Field("soundIconRoot", &InterstitialGiftCard::soundIconRoot)
        .Field("soundIconImage", &InterstitialGiftCard::soundIconImage)
        .Field("trailIconRoot", &InterstitialGiftCard::trailIconRoot)
        .Field("trailIconImage", &InterstitialGiftCard::trailIconImage)
        .Field("nameText", &InterstitialGiftCard::nameText)
        .Field("getButton", &InterstitialGiftCard::getButton)
        .Field("getButtonText", &InterstitialGiftCard::getButtonText)
        .Field("adsIconRoot", &InterstitialGiftCard::adsIconRoot)
        .Field("getLabel", &InterstitialGiftCard::getLabel)
        .Field("autoResolveReferences", &InterstitialGiftCard::autoResolveReferences)
        .Action("Resolve References", &InterstitialGiftCard::ResolveReferences);
}

void InterstitialGiftCard::OnCreate() {
    ResolveReferences();
    // OnEnable subscribes too; Subscribe drops the earlier listener first, so one press still
    // raises one event.
    Subscribe();
}

void InterstitialGiftCard::OnEnable() {
    ResolveReferences();
    Subscribe();
}

void InterstitialGiftCard::OnDisable() {
    Unsubscribe();
}

void InterstitialGiftCard::ResolveReferences() {
    Transform* root = &GetTransform();
    auto object = [&](Ref<SceneObject>& field, std::string_view name) {
        if (!field) field = FindChildObject(name);
    };
    auto image = [&](Ref<Image>& field, Ref<SceneObject>& holder) {
        // Looks on the holder itself, so the holder must be resolved first, as the order of the
        // calls below ensures.
        if (!field && holder) field = holder->GetComponent<Image>();
    };
    object(skinIconRoot, "IMG_Skin");
    image(skinIconImage, skinIconRoot);
    object(soundIconRoot, "IMG_Sound");
    image(soundIconImage, soundIconRoot);
    object(trailIconRoot, "IMG_Trails");
    image(trailIconImage, trailIconRoot);
    if (!nameText) nameText = FindChildComponent<Text>(root, "TXT_Name");
    if (!getButton) getButton = FindChildComponent<Button>(root, "BTN_Get");
    // Depends on getButton from the line above; without a button there is no label to find.
    if (!getButtonText && getButton) getButtonText = getButton->Owner().GetComponentInChildren<Text>(true);
    object(adsIconRoot, "IMG_IconAds");
}

void InterstitialGiftCard::Subscribe() {
    Button* button = getButton.Get();
    if (!button) return;
    // Replaces the listener instead of adding a second one, which would report each press twice.
    if (clickListener) button->onClick.RemoveListener(clickListener);
    clickListener = button->onClick.AddListener(*this, [this] { HandleClick(); });
}

void InterstitialGiftCard::Unsubscribe() {
    if (Button* button = getButton.Get(); button && clickListener) button->onClick.RemoveListener(clickListener);
    // Zero means no listener is held, so a second call removes nothing.
    clickListener = 0;
}

void InterstitialGiftCard::Bind(const InterstitialGiftItemViewData& viewData) {
    if (autoResolveReferences) ResolveReferences();
    data = viewData;
    if (Text* label = nameText.Get()) label->SetText(data.DisplayName);
    if (Text* label = getButtonText.Get()) label->SetText(getLabel);
    SetActive(adsIconRoot.Get(), true);
    // Gives the icon to the matching kind and null to the other two. For a Sound item the skin and
    // trail holders are hidden and the sound holder shows; if the item has no icon, all three are
    // hidden.
    auto iconFor = [&](InterstitialGiftType kind) { return data.GiftType == kind ? data.Icon.Get() : nullptr; };
    ApplyIcon(skinIconRoot.Get(), skinIconImage.Get(), iconFor(InterstitialGiftType::Skin));
    ApplyIcon(soundIconRoot.Get(), soundIconImage.Get(), iconFor(InterstitialGiftType::Sound));
    ApplyIcon(trailIconRoot.Get(), trailIconImage.Get(), iconFor(InterstitialGiftType::Trail));
    bool hasItem = HasItem(data);
    if (Button* button = getButton.Get()) button->SetInteractable(hasItem);
    // Last, because for an item with a blank id this switches off the card's own object.
    SetActive(&Owner(), hasItem);
}

void InterstitialGiftCard::SetBusy(bool busy) {
    Button* button = getButton.Get();
    if (!button) return;
    // Ending the busy state does not by itself enable the button: a card without an item stays
    // disabled.
    button->SetInteractable(!busy && HasItem(data));
}

void InterstitialGiftCard::HandleClick() {
    // Passes the card itself, so the listener can read the item through Data().
    if (!Clicked.Empty()) Clicked.Raise(*this);
}

Transform* InterstitialGiftCard::FindChild(Transform* root, std::string_view childName) {
    // Also ends the search for a null root. The blank test keeps an empty name from matching a
    // child that has no name.
    if (!root || Strings::Trim(childName).empty()) return nullptr;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        Transform& child = root->GetChild(i);
        if (child.Owner().Name() == childName) return &child;
        // A whole subtree is searched before the next sibling, so a deep match under the first
        // child wins over a direct second child of that name.
        if (Transform* found = FindChild(&child, childName)) return found;
    }
    return nullptr;
}

SceneObject* InterstitialGiftCard::FindChildObject(std::string_view childName) const {
    Transform* child = FindChild(&GetTransform(), childName);
    return child ? &child->Owner() : nullptr;
}

void InterstitialGiftCard::SetActive(SceneObject* target, bool active) {
    if (target && target->ActiveSelf() != active) target->SetActive(active);
}

void InterstitialGiftCard::ApplyIcon(SceneObject* root, Image* image, Sprite* sprite) {
    SetActive(root, sprite != nullptr);
    if (!image) return;
    // Null is assigned as well, so a card bound again does not keep the picture of its former
    // item.
    image->sprite = sprite;
    image->SetEnabled(sprite != nullptr);
}

}  // namespace clackrun
