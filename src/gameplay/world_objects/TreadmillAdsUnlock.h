#pragma once
// Ties a placed treadmill to a world ad button: while the treadmill's data is
// locked the belt pays nothing and the button offers the unlock; once the ads
// are paid the treadmill service records the unlock and the button goes.
#include "gameplay/world_objects/Treadmill.h"
#include "gameplay/world_objects/TreadmillData.h"
#include "gameplay/world_objects/WatchAdsButton.h"

namespace clackrun {

class TreadmillSystem;

class TreadmillAdsUnlock final : public Component {
public:
    static void Describe(Type<TreadmillAdsUnlock>& type);

    void ApplyState(bool unlocked);
    void Unlock();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Treadmill> treadmill;
    Ref<WatchAdsButton> watchButton;
    Ref<TreadmillData> data;

private:
    void HandleUnlockChanged(TreadmillData* changedData, bool unlocked);

    Ref<TreadmillSystem> system;
    Event<>::Id successListener = 0;
};

}  // namespace clackrun
