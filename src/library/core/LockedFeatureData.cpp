/*
 * Keeps both flags in the preference store under keys built from ID, so two features with the same
 * ID share their state. Own walks the chain depth first and relies on Unlock for the unlocked
 * flags. Lock and ResetData write the store without raising an event.
 */
#include "LockedFeatureData.h"

#include "library/core/PlayerPrefsExtension.h"

namespace clackrun {

void LockedFeatureData::Describe(Type<LockedFeatureData>& type) {
    type.Base<BaseData>()
        .Field("DefaultUnlocked", &LockedFeatureData::DefaultUnlocked)
        .Field("DefaultOwned", &LockedFeatureData::DefaultOwned)
        .Field("FeaturesToUnlock", &LockedFeatureData::FeaturesToUnlock)
        .Field("FeaturesToOwn", &LockedFeatureData::FeaturesToOwn);
}

bool LockedFeatureData::IsOwned() const {
    return PlayerPrefsExtension::GetBool("FEATURE_OWNED_" + ID, DefaultOwned);
}

bool LockedFeatureData::IsUnlocked() const {
    return PlayerPrefsExtension::GetBool("FEATURE_UNLOCKED_" + ID, DefaultUnlocked);
}

void LockedFeatureData::SetOwned(bool value) {
    PlayerPrefsExtension::SetBool("FEATURE_OWNED_" + ID, value);
}

void LockedFeatureData::SetUnlocked(bool value) {
    PlayerPrefsExtension::SetBool("FEATURE_UNLOCKED_" + ID, value);
}

void LockedFeatureData::Unlock() {
    SetUnlocked(true);
    OnUnlocked.Raise(ID);
}

void LockedFeatureData::Lock() {
    SetUnlocked(DefaultUnlocked);
}

void LockedFeatureData::Own(const std::string& placement) {
    (void)placement;      // where it was obtained; the base does not use it
    // If A owns B and B owns A, A.Own calls B.Own, whose call back into A returns here; B is then
    // stored as owned first, and A after it.
    if (owning_) return;  // a cycle in the designer's chain
    owning_ = true;
    if (!IsUnlocked()) Unlock();
    for (const Ref<LockedFeatureData>& feature : FeaturesToUnlock) {
        if (feature) feature->Unlock();
    }
    for (const Ref<LockedFeatureData>& feature : FeaturesToOwn) {
        if (feature) feature->Own("");
    }
    SetOwned(true);
    // Cleared before the event, so a handler may call Own on this feature again.
    owning_ = false;
    OnOwned.Raise(ID);
}

void LockedFeatureData::ResetData() {
    SetOwned(DefaultOwned);
    SetUnlocked(DefaultUnlocked);
}

}  // namespace clackrun
