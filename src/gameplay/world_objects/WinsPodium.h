#pragma once
// A pad that pays Wins. Stepping on it claims the reward: the player is
// teleported home, and when that teleport completes the HUD plays its toast
// and the Wins are added (at once when the teleport cannot start). A premium
// pad multiplies the reward by the remote Wins boost. After a claim the pad
// refuses claims for 1 s of real time. Enabled pads are listed in
// ActivePodiums; the world binding binds those of its scene to the Wins,
// stage and teleport services, and a pad refuses every claim until bound.
#include <string>
#include <vector>

#include "app/numbers/BigNumber.h"
#include "engine/render/WorldText.h"
#include "gameplay/world_objects/WatchAdsButton.h"
#include "gameplay/world_objects/WorldTriggerZone.h"

namespace clackrun {

class Scene;
class StageSystem;
class TeleportSystem;
class WinsSystem;
struct TeleportResult;

class WinsPodium final : public Component {
public:
    static void Describe(Type<WinsPodium>& type);
    static constexpr float ClaimReentryBlockSeconds = 1.0f;

    static const std::vector<WinsPodium*>& ActivePodiums() { return Active(); }
    static void BindScene(Scene* scene, WinsSystem* wins, StageSystem* stage, TeleportSystem* teleport);
    static void UnbindScene(Scene* scene, WinsSystem* wins, StageSystem* stage, TeleportSystem* teleport);

    WorldTriggerZone* RewardArea() const { return rewardArea.Get(); }
    bool ExternalClaimBlocked() const { return externalClaimBlocked; }
    bool IsClaimInProgress() const { return claimInProgress; }
    bool IsBound() const { return winsSystem && stageSystem && teleportSystem; }
    // The reward a claim would pay now, boost included.
    BigNumber CurrentReward() const;

    void BindWorld(WinsSystem* wins, StageSystem* stage, TeleportSystem* teleport);
    void UnbindWorld(WinsSystem* wins, StageSystem* stage, TeleportSystem* teleport);
    void SetExternalClaimBlocked(bool blocked) { externalClaimBlocked = blocked; }
    void SetReward(const std::string& reward);
    void SetCollectTrackingId(const std::string& id);
    void UpdateRewardLabel();
    // True when the claim started (or paid at once); false when a test refused it.
    bool Claim();
    void DebugClaim() { Claim(); }

    void OnEnable() override;
    void OnDisable() override;

    Ref<WorldTriggerZone> rewardArea;
    Ref<WorldText> rewardLabelText;
    std::string winsReward = "1";  // big-number text
    std::string collectTrackingId = "normal";
    std::string rewardLabelFormat = "{0} Wins";
    bool isPremium = false;

private:
    static std::vector<WinsPodium*>& Active();
    // The remote boost, never below 1.
    static double WinBoost();
    void CompleteClaim();
    void LogCollectWinEvent();
    void HandleEntered(Transform& player);
    void HandleExited(Transform& player);
    void HandleTeleportCompleted(const TeleportResult& result);
    void UnsubscribeTeleport();

    Ref<Transform> lastPlayer;
    bool externalClaimBlocked = false;
    bool claimInProgress = false;
    BigNumber pendingReward;
    Ref<TeleportSystem> subscribedTeleportSystem;
    Ref<WinsSystem> winsSystem;
    Ref<StageSystem> stageSystem;
    Ref<TeleportSystem> teleportSystem;
    double nextClaimAllowedTime = 0;  // real time
    bool zoneSubscribed = false;
};

// Turns a wins podium into one that pays only after one rewarded ad, watched
// through its world ad button. The pad is blocked except while the watched
// ad's claim runs.
class WinsPodiumAdsReward final : public Component {
public:
    static void Describe(Type<WinsPodiumAdsReward>& type);

    void Setup();
    void OnRewardReady();

    void OnEnable() override { Setup(); }
    void OnDisable() override;

    Ref<WinsPodium> winsPodium;
    Ref<WatchAdsButton> watchButton;
    std::string id;       // the object's name when empty
    int requiredAds = 1;  // kept for authored data; the pad always asks one ad

private:
    Event<>::Id rewardListener = 0;
};

}  // namespace clackrun
