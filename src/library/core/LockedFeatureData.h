#pragma once
// A feature with two stored flags, unlocked and owned, under "FEATURE_UNLOCKED_"
// and "FEATURE_OWNED_" + ID. Owning it unlocks and owns the features chained to it.
#include <vector>

#include "engine/core/Event.h"
#include "library/core/BaseData.h"

namespace clackrun {

class LockedFeatureData : public BaseData {
public:
    static void Describe(Type<LockedFeatureData>& type);

    bool IsOwned() const;
    bool IsUnlocked() const;
    // Stores unlocked, then raises OnUnlocked.
    void Unlock();
    // Back to the default: a feature unlocked by default stays unlocked.
    void Lock();
    // Unlocks this (when locked) and FeaturesToUnlock, owns FeaturesToOwn, then
    // stores owned and raises OnOwned; the chain reports before this one. A
    // feature met again inside its own chain is not owned a second time.
    virtual void Own(const std::string& placement);
    // Writes both defaults, so the keys exist afterwards.
    void ResetData();

    bool DefaultUnlocked = false;
    bool DefaultOwned = false;
    std::vector<Ref<LockedFeatureData>> FeaturesToUnlock;
    std::vector<Ref<LockedFeatureData>> FeaturesToOwn;

    static inline Event<const std::string&> OnOwned;
    static inline Event<const std::string&> OnUnlocked;

protected:
    void SetOwned(bool value);
    void SetUnlocked(bool value);

private:
    bool owning_ = false;  // inside this feature's own Own
};

}  // namespace clackrun
