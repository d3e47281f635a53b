/*
 * Keeps one belt and its ad button in step with the unlock state that TreadmillSystem holds.
 * OnEnable pushes the current state once and then listens for UnlockChanged. A paid ad runs
 * Unlock, which only asks the service; the belt and button switch when the service's event comes
 * back through HandleUnlockChanged to ApplyState. OnDisable undoes both subscriptions.
 */
#include "TreadmillAdsUnlock.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "gameplay/world_objects/TreadmillSystem.h"
#include "publisher/analytics/FirebaseLogger.h"

namespace clackrun {

void TreadmillAdsUnlock::Describe(Type<TreadmillAdsUnlock>& type) {
    type.Base<Component>()
        .Field("treadmill", &TreadmillAdsUnlock::treadmill)
        .Field("watchButton", &TreadmillAdsUnlock::watchButton)
        .Field("data", &TreadmillAdsUnlock::data);
}

void TreadmillAdsUnlock::OnEnable() {
    // Unlocks are stored and looked up by ID, so a blank one could never be recorded.
    if (!data || Strings::Trim(data->ID).empty()) {
        Log::Error("[TreadmillAdsUnlock] Assign Treadmill Data with a valid ID.");
        SetEnabled(false);
        return;
    }
    system = TreadmillSystem::Ins();
    ApplyState(system && system->IsUnlocked(data.Get()));
    if (TreadmillSystem* s = system.Get()) {
        // Removing first keeps a single subscription if OnEnable runs again without an OnDisable
        // between.
        s->UnlockChanged.Remove(*this, &TreadmillAdsUnlock::HandleUnlockChanged);
        s->UnlockChanged.Add(*this, &TreadmillAdsUnlock::HandleUnlockChanged);
    }
    if (WatchAdsButton* button = watchButton.Get()) {
        button->location = "unlock_treadmill_" + data->ID;
        // A price of 0 or -3 set in the data becomes 1, the same floor RequiredAds() applies.
        button->SetTotal(std::max(1, data->requiredAds));
        if (successListener) button->OnGetSucess.RemoveListener(successListener);
        successListener = button->OnGetSucess.AddListener(*this, [this] { Unlock(); });
    }
}

void TreadmillAdsUnlock::OnDisable() {
    if (TreadmillSystem* s = system.Get()) s->UnlockChanged.Remove(*this, &TreadmillAdsUnlock::HandleUnlockChanged);
    system.Reset();
    if (WatchAdsButton* button = watchButton.Get(); button && successListener) {
        button->OnGetSucess.RemoveListener(successListener);
    }
    successListener = 0;
}

void TreadmillAdsUnlock::ApplyState(bool unlocked) {
    // Both setters act only on a change: the state is pushed again on every save change.
    if (Treadmill* belt = treadmill.Get()) belt->SetUnlocked(unlocked);
    if (WatchAdsButton* button = watchButton.Get()) button->SetInteractable(!unlocked);
}

void TreadmillAdsUnlock::HandleUnlockChanged(TreadmillData* changedData, bool unlocked) {
    // The service raises this event for every catalog entry that has an ID, so other treadmills'
    // changes are dropped here.
    if (changedData == data.Get()) ApplyState(unlocked);
}

void TreadmillAdsUnlock::Unlock() {
    if (TreadmillSystem* s = system.Get()) s->Unlock(data.Get());
    if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
        logger->LogEvent("unlock_treadmill", AnalyticsParameter{"id", data ? data->ID : std::string()});
    }
}

}  // namespace clackrun
