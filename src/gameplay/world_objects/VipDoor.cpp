/*
 * Restores a door from its stored flag on the first frame and offers the ad button only while the
 * door is locked. The button's success event leads to HandleUnlocked, which stores the flag,
 * switches the toggler and turns the button off.
 */
#include "VipDoor.h"

#include "library/core/PlayerPrefsExtension.h"

namespace clackrun {

void VipDoor::Describe(Type<VipDoor>& type) {
    type.Base<Component>()
        .Field("watchButton", &VipDoor::watchButton)
        .Field("id", &VipDoor::id)
        .Field("UnlockToggler", &VipDoor::UnlockToggler);
}

bool VipDoor::IsUnlocked() const {
    // A key that was never written reads as locked. Doors sharing an id share this flag.
    return PlayerPrefsExtension::GetBool(KeyPrefix + id, false);
}

void VipDoor::SetUnlocked(bool value) {
    PlayerPrefsExtension::SetBool(KeyPrefix + id, value);
    if (TogglerGroup* group = UnlockToggler.Get()) group->SetState(value);
}

void VipDoor::OnFirstFrame() {
    bool unlocked = IsUnlocked();
    if (TogglerGroup* group = UnlockToggler.Get()) group->SetState(unlocked);
    WatchAdsButton* button = watchButton.Get();
    if (!button) return;
    button->location = "unlock_vip_" + id;
    button->SetTotal(1);
    button->OnGetSucess.AddListener(*this, [this] { HandleUnlocked(); });
    button->SetInteractable(!unlocked);
}

void VipDoor::HandleUnlocked() {
    SetUnlocked(true);
    if (WatchAdsButton* button = watchButton.Get()) button->SetInteractable(false);
}

}  // namespace clackrun
