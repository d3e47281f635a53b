/*
 * Turns paid ad credit into a portal unlock. Bind prices the button and subscribes to two events,
 * and runs each time the component is enabled. A payment reaches OnAdsPaid, which asks the portal
 * to unlock or returns the credit. The portal's own change event reaches OnUnlockChanged, so an
 * unlock by level hides the button too. Both paths end in Refresh, the one place that switches the
 * locked root.
 */
#include "WorldPortalAdsUnlock.h"

#include <algorithm>

#include "app/world/WorldPortal.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/world_objects/WatchAdsButton.h"

namespace clackrun {

void WorldPortalAdsUnlock::Describe(Type<WorldPortalAdsUnlock>& type) {
    type.Base<Component>()
        .Field("worldPortal", &WorldPortalAdsUnlock::worldPortal)
        .Field("watchAdsButton", &WorldPortalAdsUnlock::watchAdsButton)
        .Field("lockedAdsRoot", &WorldPortalAdsUnlock::lockedAdsRoot)
        .Field("requiredAds", &WorldPortalAdsUnlock::requiredAds)
        .Field("rewardedAdLocation", &WorldPortalAdsUnlock::rewardedAdLocation)
        .Field("debugLog", &WorldPortalAdsUnlock::debugLog)
        .Action("Tidy", &WorldPortalAdsUnlock::Tidy);
}

void WorldPortalAdsUnlock::Tidy() {
    requiredAds = RequiredAds();
    rewardedAdLocation = std::string(Strings::Trim(rewardedAdLocation));
}

void WorldPortalAdsUnlock::OnEnable() {
    initialized = Bind();
}

bool WorldPortalAdsUnlock::Bind() {
    // The first missing part wins, so one error is logged per attempt. On failure nothing has been
    // subscribed and the root keeps the state it had.
    const char* missing = !worldPortal                                ? "World Portal is required."
                          : !watchAdsButton                           ? "Watch Ads Button is required."
                          : !lockedAdsRoot                            ? "Locked Ads Root is required."
                          : Strings::Trim(rewardedAdLocation).empty() ? "Rewarded Ad Location is required."
                                                                      : nullptr;
    if (missing) {
        Log::Error("[WorldPortalAdsUnlock] {}", missing);
        return false;
    }
    // The floored price is written back: a requiredAds of 0 or -3 becomes 1 before the button is
    // told its total.
    requiredAds = RequiredAds();
    watchAdsButton->SetTotal(requiredAds);
    watchAdsButton->location = std::string(Strings::Trim(rewardedAdLocation));
    worldPortal->UnlockChanged.AddOnce(*this, &WorldPortalAdsUnlock::OnUnlockChanged);
    watchAdsButton->OnGetSucess.AddOnce(*this, &WorldPortalAdsUnlock::OnAdsPaid);
    Refresh();
    return true;
}

void WorldPortalAdsUnlock::OnDisable() {
    if (WorldPortal* portal = worldPortal.Get())
        portal->UnlockChanged.Remove(*this, &WorldPortalAdsUnlock::OnUnlockChanged);
    if (WatchAdsButton* button = watchAdsButton.Get()) button->OnGetSucess.RemoveAllListeners(*this);
    initialized = false;
}

void WorldPortalAdsUnlock::OnAdsPaid() {
    WorldPortal* portal = worldPortal.Get();
    // Stays false when the component is unbound, the portal is gone or it is already open, so each
    // of those cases reaches the refund below.
    bool unlocked = false;
    if (initialized && portal && !portal->IsUnlocked()) {
        unlocked = portal->UnlockByAds();
        if (debugLog) Log::Info("[WorldPortalAdsUnlock] Ads unlock result for '{}': {}.", portal->PortalId(), unlocked);
    }
    // The price left the pool before the button told us; an unlock that did not happen gives it back.
    if (!unlocked) AdsSystem::SetWatchCount(AdsSystem::WatchCount() + RequiredAds());
    Refresh();
}

void WorldPortalAdsUnlock::OnUnlockChanged(bool) {
    Refresh();
}

void WorldPortalAdsUnlock::Refresh() {
    WorldPortal* portal = worldPortal.Get();
    // A portal that no longer exists counts as not locked, which hides the root.
    if (SceneObject* root = lockedAdsRoot.Get()) root->SetActive(portal && !portal->IsUnlocked());
}

}  // namespace clackrun
