#pragma once
// The one pool of rewarded-ad credits that every ad-priced unlock draws on: a
// treadmill, a VIP door, a podium, a trail, a stage jump, a rebirth skip. An
// unlock that needs N ads is paid at once when the pool holds N; otherwise each
// attempt shows one rewarded ad, which adds one credit, and the unlock is paid
// as soon as the pool reaches N. Credits left over stay for any later unlock.
//
// A persistent service in the boot scene with no state of its own: the count
// lives in the preference store and every read and write goes there. One
// attempt waits for its ad at a time; a SpendAds asked while one waits only
// reports completed(false).
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "library/core/Singleton.h"

namespace clackrun {

class AdsSystem final : public Singleton<AdsSystem> {
public:
    static void Describe(Type<AdsSystem>& type);

    static constexpr const char* WatchCountKey = "ads_watch_count_";

    // The credits in the pool; a stored negative reads as 0.
    static int WatchCount();
    static void SetWatchCount(int value);
    static void SetWatchCountSilently(int value);
    static void NotifyWatchCountChanged();
    void Consume(int amount);

    using Success = std::function<void()>;
    using Completed = std::function<void(bool watched)>;
    void SpendAds(int requiredCount, const std::string& location, Success success);
    void SpendAds(int requiredCount, const std::string& location, Success success, Completed completed);
    // The same for an object that may be gone when the ad ends: then the
    // watched credit stays in the pool and neither callback runs.
    void SpendAds(const Object& asker, int requiredCount, const std::string& location, Success success,
                  Completed completed);

    // An attempt is waiting for its rewarded ad.
    bool IsWaitingForAd() const { return waitingForAd; }

    // With the new count, after every stored change.
    static inline Event<int> OnUpdateWatchCount;

private:
    void Spend(Ref<Object> asker, bool hasAsker, int requiredCount, const std::string& location, Success success,
               Completed completed);

    bool waitingForAd = false;
};

}  // namespace clackrun
