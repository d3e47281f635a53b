/*
 * Pays out wins when the player steps into a podium's reward area. HandleEntered calls Claim,
 * which fixes the amount in pendingReward and asks for a teleport; CompleteClaim pays when that
 * teleport finishes, or at once if it is refused. claimInProgress covers the gap between the two,
 * and a time block follows the payment. Enabled podiums sit in one shared list, through which a
 * scene binds its services. WinsPodiumAdsReward closes the walk-in path and opens Claim only for a
 * paid ad.
 */
#include "WinsPodium.h"

#include <algorithm>

#include "app/AppManager.h"
#include "app/AppRemoteDatas.h"
#include "app/numbers/BigNumberUtility.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "publisher/analytics/FirebaseLogger.h"
#include "support/tutorial/TutorialSignalSystem.h"
#include "ui/hud/WinsToastFX.h"

namespace clackrun {

void WinsPodium::Describe(Type<WinsPodium>& type) {
    type.Base<Component>()
        .Field("rewardArea", &WinsPodium::rewardArea)
        .Field("rewardLabelText", &WinsPodium::rewardLabelText)
        .Field("winsReward", &WinsPodium::winsReward)
        .Field("collectTrackingId", &WinsPodium::collectTrackingId)
        .Field("rewardLabelFormat", &WinsPodium::rewardLabelFormat)
        .Field("isPremium", &WinsPodium::isPremium)
        .Action("DebugClaim", &WinsPodium::DebugClaim);
}

// Holds the enabled podiums of all scenes: OnEnable adds to it and OnDisable erases. The list is
// created on first use, so it does not depend on static initialisation order.
std::vector<WinsPodium*>& WinsPodium::Active() {
    static std::vector<WinsPodium*> active;
    return active;
}

void WinsPodium::BindScene(Scene* scene, WinsSystem* wins, StageSystem* stage, TeleportSystem* teleport) {
    // Walks a copy, latest enabled first, so a podium that joins or leaves the list during the
    // walk does not invalidate the iterators.
    std::vector<WinsPodium*> snapshot = Active();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (*it && (*it)->Owner().GetScene() == scene) (*it)->BindWorld(wins, stage, teleport);
    }
}

void WinsPodium::UnbindScene(Scene* scene, WinsSystem* wins, StageSystem* stage, TeleportSystem* teleport) {
    std::vector<WinsPodium*> snapshot = Active();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (*it && (*it)->Owner().GetScene() == scene) (*it)->UnbindWorld(wins, stage, teleport);
    }
}

void WinsPodium::BindWorld(WinsSystem* wins, StageSystem* stage, TeleportSystem* teleport) {
    winsSystem = wins;
    stageSystem = stage;
    teleportSystem = teleport;
}

void WinsPodium::UnbindWorld(WinsSystem* wins, StageSystem* stage, TeleportSystem* teleport) {
    // One differing service is enough to ignore the call, which protects a binding made later by
    // another world.
    if (winsSystem.Get() != wins || stageSystem.Get() != stage || teleportSystem.Get() != teleport) return;
    UnsubscribeTeleport();
    winsSystem.Reset();
    stageSystem.Reset();
    teleportSystem.Reset();
}

double WinsPodium::WinBoost() {
    AppRemoteDatas* remote = AppRemoteDatas::Ins();
    // A boost of zero or less would turn a premium pad's reward into nothing.
    return remote ? std::max(1, remote->WinBoost) : 1;
}

// Text that does not parse counts as 1. A premium podium with reward "5" and a boost of 3 gives
// 15; without remote data it stays 5.
BigNumber WinsPodium::CurrentReward() const {
    BigNumber reward = BigNumberUtility::ParseOrDefault(winsReward, 1);
    if (isPremium && AppRemoteDatas::Ins()) reward = reward * WinBoost();
    return reward;
}

void WinsPodium::SetReward(const std::string& reward) {
    std::string_view trimmed = Strings::Trim(reward);
    // A blank reward becomes "1", so the label and the payout agree on the fallback.
    winsReward = trimmed.empty() ? "1" : std::string(trimmed);
    UpdateRewardLabel();
}

void WinsPodium::SetCollectTrackingId(const std::string& id) {
    std::string_view trimmed = Strings::Trim(id);
    collectTrackingId = trimmed.empty() ? "normal" : std::string(trimmed);
}

void WinsPodium::UpdateRewardLabel() {
    // An ordinary podium shows the configured text as written; only a boosted one is parsed and
    // formatted as a number.
    std::string text = winsReward;
    if (isPremium && AppRemoteDatas::Ins()) text = CurrentReward().ToString();
    if (WorldText* label = rewardLabelText.Get()) label->text = Format::Composite(rewardLabelFormat, text);
}

void WinsPodium::OnEnable() {
    UpdateRewardLabel();
    Active().push_back(this);
    if (WorldTriggerZone* zone = rewardArea.Get(); zone && !zoneSubscribed) {
        zone->PlayerEntered.Add(*this, &WinsPodium::HandleEntered);
        zone->PlayerExited.Add(*this, &WinsPodium::HandleExited);
        zoneSubscribed = true;
    }
}

// A claim still waiting for its teleport is dropped unpaid here: the subscription, the flag and
// the amount are all cleared, so a later enable starts fresh.
void WinsPodium::OnDisable() {
    std::erase(Active(), this);
    if (zoneSubscribed) {
        if (WorldTriggerZone* zone = rewardArea.Get()) {
            zone->PlayerEntered.RemoveAll(*this);
            zone->PlayerExited.RemoveAll(*this);
        }
        zoneSubscribed = false;
    }
    UnsubscribeTeleport();
    claimInProgress = false;
    pendingReward = BigNumber();
}

void WinsPodium::HandleEntered(Transform& player) {
    lastPlayer = player;
    Claim();
}

void WinsPodium::HandleExited(Transform& player) {
    // Another object's exit must not clear the claimer remembered for the tutorial report.
    if (lastPlayer.Get() == &player) lastPlayer.Reset();
}

// True means the claim has begun, paid or still waiting for the teleport; false means nothing was
// paid or logged. WinsPodiumAdsReward relies on this to decide whether to return the credit.
bool WinsPodium::Claim() {
    if (externalClaimBlocked || claimInProgress) return false;
    if (Time::RealTime() < nextClaimAllowedTime) return false;
    AppManager* app = AppManager::Ins();
    if (!app || app->IsTransitionRunning()) return false;
    if (!IsBound()) return false;
    BigNumber reward = BigNumberUtility::ParseOrDefault(winsReward, 1);
    // A configured reward of "0" or a negative one is refused before any state changes.
    if (!(reward > BigNumber())) return false;
    if (isPremium && AppRemoteDatas::Ins()) reward = reward * WinBoost();

    // The amount is fixed now, so a SetReward or a new boost during the teleport does not alter
    // this claim.
    pendingReward = reward;
    claimInProgress = true;
    LogCollectWinEvent();
    // Kept apart from teleportSystem, so unsubscribing reaches the right object even if BindWorld
    // swaps the service during a claim.
    subscribedTeleportSystem = teleportSystem;
    // Subscribed before the request, so a completion raised inside the call itself is not missed.
    subscribedTeleportSystem->TeleportCompleted.Add(*this, &WinsPodium::HandleTeleportCompleted);
    if (subscribedTeleportSystem->TeleportToDefault(TeleportReason::WinsClaim)) return true;
    // No teleport (busy, loading, no entry point): the reward is still paid, where the player stands.
    UnsubscribeTeleport();
    CompleteClaim();
    return true;
}

void WinsPodium::LogCollectWinEvent() {
    FirebaseLogger* logger = FirebaseLogger::Ins();
    if (!logger) return;
    logger->LogEvent("collect_win", std::vector<AnalyticsParameter>{{"stage_id", stageSystem->CurrentStageId()},
                                                                    {"id", collectTrackingId}});
}

void WinsPodium::HandleTeleportCompleted(const TeleportResult& result) {
    // Teleports made for other reasons raise the same event and must not pay this claim.
    if (result.Reason != TeleportReason::WinsClaim) return;
    UnsubscribeTeleport();
    CompleteClaim();
}

void WinsPodium::UnsubscribeTeleport() {
    if (TeleportSystem* teleport = subscribedTeleportSystem.Get()) teleport->TeleportCompleted.RemoveAll(*this);
    subscribedTeleportSystem.Reset();
}

void WinsPodium::CompleteClaim() {
    BigNumber reward = pendingReward;
    WinsToastFX::ShowWinsGlobal(reward.ToString());
    if (WinsSystem* wins = winsSystem.Get()) wins->AddWins(reward);
    // The player may have left the area by now, in which case the signal is reported with no
    // object.
    Transform* claimer = lastPlayer.Get();
    TutorialSignalSystem::Report(TutorialSignalSystem::WinsPodiumClaimed, claimer ? &claimer->Owner() : nullptr);
    pendingReward = BigNumber();
    claimInProgress = false;
    // Set before the zone forgets its player, so a new entry within the block time is turned away
    // by Claim instead of paying twice.
    nextClaimAllowedTime = Time::RealTime() + ClaimReentryBlockSeconds;
    if (WorldTriggerZone* zone = rewardArea.Get()) zone->ClearCurrentPlayer();
}

void WinsPodiumAdsReward::Describe(Type<WinsPodiumAdsReward>& type) {
    type.Base<Component>()
        .Field("winsPodium", &WinsPodiumAdsReward::winsPodium)
        .Field("watchButton", &WinsPodiumAdsReward::watchButton)
        .Field("id", &WinsPodiumAdsReward::id)
        .Field("requiredAds", &WinsPodiumAdsReward::requiredAds);
}

// Blocks walk-in claims and leaves the ad button as the way in. It can run again: the old listener
// is removed before the new one is added, so one ad gives one claim.
void WinsPodiumAdsReward::Setup() {
    WinsPodium* pad = winsPodium.Get();
    WatchAdsButton* button = watchButton.Get();
    if (!pad || !button) {
        Log::Error("[WinsPodiumAdsReward] Assign Wins Podium and Watch Button.");
        return;
    }
    // The object's name stands in for a missing id, since both the tracking id and the ad
    // placement are built from it.
    if (id.empty()) id = Owner().Name();
    pad->SetExternalClaimBlocked(true);
    pad->SetCollectTrackingId(id);
    button->location = "claim_wins_podium_" + id;
    button->SetTotal(1);
    if (rewardListener) button->OnGetSucess.RemoveListener(rewardListener);
    rewardListener = button->OnGetSucess.AddListener(*this, [this] { OnRewardReady(); });
    button->SetInteractable(true);
}

void WinsPodiumAdsReward::OnRewardReady() {
    WinsPodium* pad = winsPodium.Get();
    if (!pad) return;
    // The block is lifted only for this one call and restored whatever Claim returns, so stepping
    // onto the podium afterwards still pays nothing.
    pad->SetExternalClaimBlocked(false);
    bool claimed = pad->Claim();
    pad->SetExternalClaimBlocked(true);
    // The ad was paid for a claim that never began: its credit goes back to the pool.
    if (!claimed) AdsSystem::SetWatchCount(AdsSystem::WatchCount() + 1);
}

void WinsPodiumAdsReward::OnDisable() {
    if (WatchAdsButton* button = watchButton.Get(); button && rewardListener) {
        button->OnGetSucess.RemoveListener(rewardListener);
    }
    rewardListener = 0;
    // With this component disabled the podium goes back to ordinary walk-in claims.
    if (WinsPodium* pad = winsPodium.Get()) pad->SetExternalClaimBlocked(false);
}

}  // namespace clackrun
