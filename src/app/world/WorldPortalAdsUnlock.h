#pragma once
// Pays a locked world portal's unlock with rewarded-ad credit: it prices the
// portal's world button, shows the button's root only while the portal is
// locked, and unlocks the portal "by ads" once the button's price is paid.
// Credit paid when the portal cannot be unlocked goes back to the pool. Sits
// next to its portal and lives with the scene.
#include <string>

#include "engine/scene/Component.h"

namespace clackrun {

class SceneObject;
class WatchAdsButton;
class WorldPortal;

class WorldPortalAdsUnlock final : public Component {
public:
    static void Describe(Type<WorldPortalAdsUnlock>& type);

    bool IsInitialized() const { return initialized; }
    int RequiredAds() const { return requiredAds < 1 ? 1 : requiredAds; }
    // Raises requiredAds to at least 1 and trims the location, as a designer's tool would.
    void Tidy();

    Ref<WorldPortal> worldPortal;
    Ref<WatchAdsButton> watchAdsButton;
    Ref<SceneObject> lockedAdsRoot;  // shown exactly while the portal is locked
    int requiredAds = 1;
    std::string rewardedAdLocation = "world_portal_unlock";
    bool debugLog = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Bind();
    void OnAdsPaid();
    void OnUnlockChanged(bool unlocked);
    void Refresh();

    bool initialized = false;
};

}  // namespace clackrun
