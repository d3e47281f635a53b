/*
 * Keeps a stored count of ad credits and pays for unlocks from it. The SpendAds overloads all lead
 * to Spend, which pays at once when the pool is large enough, or else asks AdManager for one
 * rewarded ad and settles the request in its reply. Spend and Consume change the count through
 * SetWatchCount, so the store is written before OnUpdateWatchCount is raised. The waitingForAd
 * flag holds the service to one ad at a time.
 */
#include "AdsSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/storage/PreferenceStore.h"
#include "publisher/ads/AdManager.h"

namespace clackrun {

void AdsSystem::Describe(Type<AdsSystem>& type) {
    type.Base<Component>();
}

int AdsSystem::WatchCount() {
    return std::max(0, PreferenceStore::Current().GetInt(WatchCountKey, 0));
}

void AdsSystem::SetWatchCount(int value) {
    SetWatchCountSilently(value);
    NotifyWatchCountChanged();
}

void AdsSystem::SetWatchCountSilently(int value) {
    PreferenceStore::Current().SetInt(WatchCountKey, std::max(0, value));
}

void AdsSystem::NotifyWatchCountChanged() {
    OnUpdateWatchCount(WatchCount());
}

// A negative amount counts as 0 and so adds no credit. Taking 5 from a pool of 2 stores 0.
void AdsSystem::Consume(int amount) {
    SetWatchCount(WatchCount() - std::max(0, amount));
}

void AdsSystem::SpendAds(int requiredCount, const std::string& location, Success success) {
    Spend({}, false, requiredCount, location, std::move(success), nullptr);
}

void AdsSystem::SpendAds(int requiredCount, const std::string& location, Success success, Completed completed) {
    Spend({}, false, requiredCount, location, std::move(success), std::move(completed));
}

void AdsSystem::SpendAds(const Object& asker, int requiredCount, const std::string& location, Success success,
                         Completed completed) {
    Spend(Ref<Object>(const_cast<Object*>(&asker)), true, requiredCount, location, std::move(success),
          std::move(completed));
}

// hasAsker tells a request made without an asker from one whose asker has since gone, as the
// reference can be empty in both cases.
void AdsSystem::Spend(Ref<Object> asker, bool hasAsker, int requiredCount, const std::string& location, Success success,
                      Completed completed) {
    int required = std::max(0, requiredCount);
    if (required == 0 || WatchCount() >= required) {
        if (required > 0) SetWatchCount(WatchCount() - required);
        if (success) success();
        if (completed) completed(true);
        return;
    }
    // A second request would replace the first one's reply and lose its credit.
    AdManager* ads = AdManager::Ins();
    if (waitingForAd || !ads) {
        if (!ads) Log::Warning("[AdsSystem] No AdManager: the ad at '{}' cannot be shown.", location);
        if (completed) completed(false);
        return;
    }
    waitingForAd = true;
    Ref<AdsSystem> self(this);
    ads->ShowRewardedVideo(location, [self, asker, hasAsker, required, success = std::move(success),
                                      completed = std::move(completed)](bool watched) {
        // Cleared before the callbacks run, so that either of them can ask for another ad.
        if (self) self->waitingForAd = false;
        bool askerGone = false;
        if (hasAsker) {
            auto* component = dynamic_cast<Component*>(asker.Get());
            askerGone = !asker || (component && component->IsDestroying());
        }
        if (watched) {
            // With 3 required and 1 in the pool, this ad makes 2 and success does not run. The
            // next ad makes 3, which pays and leaves 0.
            SetWatchCount(WatchCount() + 1);
            // The credit of an asker that has gone stays in the pool.
            if (!askerGone && WatchCount() >= required) {
                SetWatchCount(WatchCount() - required);
                if (success) success();
            }
        }
        // A true here means that the ad was watched, not that the unlock was paid.
        if (!askerGone && completed) completed(watched);
    });
}

}  // namespace clackrun
