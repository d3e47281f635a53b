#pragma once
// A door opened once and for good by one rewarded ad. The unlock is kept in
// the preference "vip_unlocked_" + id, so the door stays open after a restart;
// its toggler group shows it open or closed.
#include <string>

#include "gameplay/world_objects/WatchAdsButton.h"
#include "library/toggler/BaseToggler.h"

namespace clackrun {

class VipDoor final : public Component {
public:
    static void Describe(Type<VipDoor>& type);
    static constexpr const char* KeyPrefix = "vip_unlocked_";

    bool IsUnlocked() const;
    // Stores the flag and shows the door at once.
    void SetUnlocked(bool value);

    void OnFirstFrame() override;

    Ref<WatchAdsButton> watchButton;
    std::string id;
    Ref<TogglerGroup> UnlockToggler;

private:
    void HandleUnlocked();
};

}  // namespace clackrun
