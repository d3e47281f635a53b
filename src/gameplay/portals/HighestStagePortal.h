#pragma once
// A lobby object that takes the player straight to the highest stage reached
// in the active world, paid with rewarded-ad credit through its world button.
// It follows whichever world is active by itself, so one object serves every
// world it stands in; its label names the destination. Credit paid for a
// teleport that does not start goes back to the pool. Lives with its scene.
#include <string>

#include "engine/scene/Component.h"

namespace clackrun {

class StageSystem;
class TeleportSystem;
class WatchAdsButton;
class WorldContext;
class WorldText;
struct TeleportResult;

class HighestStagePortal final : public Component {
public:
    static void Describe(Type<HighestStagePortal>& type);

    // The bound world's id, "/", then rewardedAdLocation; "unknown_world" without a stage system.
    std::string PlacementName() const;
    WorldContext* BoundWorld() const { return boundWorld.Get(); }
    bool IsRequestInProgress() const { return teleportRequestInProgress; }
    // Raises requiredAds to at least 1 and restores a blank format, as a designer's tool would.
    void Tidy();

    Ref<WatchAdsButton> watchAdsButton;
    int requiredAds = 1;
    std::string rewardedAdLocation = "teleport_highest_stage";
    Ref<WorldText> destinationText;  // optional
    std::string destinationFormat = "Teleport to Stage {0}";
    bool debugLog = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    void BindWorld(WorldContext* world);
    void OnActiveWorldChanged(WorldContext* world);
    void OnHighestStageChanged(int index);
    void OnAdsPaid();
    void OnTeleportCompleted(const TeleportResult& result);
    void RefreshLabel();
    void RefreshButtonLocation();
    void Refund(const char* why);
    int Price() const { return requiredAds < 1 ? 1 : requiredAds; }

    Ref<WorldContext> boundWorld;
    Ref<StageSystem> stageSystem;
    Ref<TeleportSystem> teleportSystem;
    bool teleportRequestInProgress = false;
};

}  // namespace clackrun
