/*
 * Drives a death through to a revived player by reacting to three events: the kill, the moment a
 * teleport is ready to reveal, and its completion. The kill picks a direct trip to the entry or a
 * shield offer; both lead to StartRecoveryTeleport, which records the kind of trip in
 * pendingRecovery or, if another teleport is running, in deferredRecovery. The reveal handler
 * revives the player, and the completion handler sets the stage and ends the flow or goes on to
 * the go-back offer. Offers answer later, so their callbacks carry the flowId they were opened
 * under.
 */
#include "RecoverySystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/gifts/FreeGiftSystem.h"
#include "gameplay/stage/StageSystem.h"
#include "library/gui/GUIController.h"
#include "player/PlayerController.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerShield.h"
#include "publisher/analytics/FirebaseLogger.h"
#include "ui/offers/RecoveryOfferGUI.h"

namespace clackrun {

void RecoverySystem::Describe(Type<RecoverySystem>& type) {
    type.Base<Component>()
        .Field("minimumShieldStageIndex", &RecoverySystem::minimumShieldStageIndex)
        .Field("minimumGoBackStageIndex", &RecoverySystem::minimumGoBackStageIndex)
        .Field("shieldSeconds", &RecoverySystem::shieldSeconds)
        .Field("debugLog", &RecoverySystem::debugLog);
}

void RecoverySystem::OnDestroy() {
    // Listeners are removed while this object is still whole, since their callbacks capture it.
    Shutdown();
    Singleton<RecoverySystem>::OnDestroy();
}

bool RecoverySystem::Initialize(PlayerController* player, StageSystem* worldStageSystem,
                                TeleportSystem* worldTeleportSystem) {
    if (!player || !worldStageSystem || !worldTeleportSystem) {
        Log::Error("[RecoverySystem] Player, StageSystem and TeleportSystem are required.");
        SetEnabled(false);
        return false;
    }
    // Drops the wiring of an earlier call first; otherwise a second Initialize would leave two
    // sets of listeners and handle one death twice.
    Shutdown();
    damageReceiver = Ref<PlayerDamageReceiver>(player->DamageReceiver());
    shield = Ref<PlayerShield>(player->Shield());
    stageSystem = Ref<StageSystem>(*worldStageSystem);
    teleportSystem = Ref<TeleportSystem>(*worldTeleportSystem);
    if (!damageReceiver || !shield) {
        Log::Error("[RecoverySystem] Player Damage Receiver and Shield are required.");
        SetEnabled(false);
        return false;
    }
    killedListener = damageReceiver->Killed.Add(*this, [this] { HandleKilled(); });
    revealListener = teleportSystem->TeleportReadyToReveal.Add(
        *this, [this](const TeleportResult& result) { HandleReadyToReveal(result); });
    completedListener =
        teleportSystem->TeleportCompleted.Add(*this, [this](const TeleportResult& result) { HandleCompleted(result); });
    // Undoes the disabling done by an earlier failed call.
    SetEnabled(true);
    return true;
}

void RecoverySystem::Shutdown() {
    // The listeners have to go before the references are reset below, because removal needs the
    // systems they were added to. An id of 0 means nothing was added.
    if (damageReceiver && killedListener) damageReceiver->Killed.Remove(killedListener);
    if (teleportSystem) {
        if (revealListener) teleportSystem->TeleportReadyToReveal.Remove(revealListener);
        if (completedListener) teleportSystem->TeleportCompleted.Remove(completedListener);
    }
    killedListener = revealListener = completedListener = 0;
    StopWaiting();
    damageReceiver.Reset();
    shield.Reset();
    teleportSystem.Reset();
    stageSystem.Reset();
    ClearRecovery();
    // An offer still on screen holds the old number, so its answer after a shutdown can't start a
    // trip; an accepted ad is still credited.
    ++flowId;
}

void RecoverySystem::HandleKilled() {
    // Whatever an earlier death left open ends here.
    ++flowId;
    StopWaiting();
    deferredRecovery = PendingRecovery::None;
    offerPaidByAd = false;
    if (GUIController* screens = GUIController::Ins()) screens->Close<GoBackGUI>();
    int d = stageSystem ? stageSystem->DeathStageIndex() : 0;
    deathStageIndex = std::max(d, 0);
    recoveryDestinationStageIndex = deathStageIndex;
    // For a death at stage 3 the trip goes to stage 3, but the stage system is later told 2. For a
    // death at stage 1 the two values are 1 and 0.
    previousStageIndex = d >= 2 ? d - 1 : 0;
    if (deathStageIndex < minimumShieldStageIndex) {
        StartDefaultSpawnRecovery();
        return;
    }
    OpenShieldOffer();
}

void RecoverySystem::OpenShieldOffer() {
    GUIController* screens = GUIController::Ins();
    ShieldGUI* offer = screens ? screens->Open<ShieldGUI>() : nullptr;
    // A screen that can't open is treated like a declined offer, so the player still gets a way
    // back.
    if (!offer) {
        Log::Error("[RecoverySystem] Cannot open ShieldGUI; recovering at the entry.");
        CancelShield();
        return;
    }
    // Flow number and payment flag are copied now because the answer comes later, when flowId may
    // have moved on.
    uint64_t flow = flowId;
    bool paid = offer->requireRewardedAd;
    Ref<RecoverySystem> self(*this);
    offer->OpenShield(
        deathStageIndex, shieldSeconds,
        [self, flow, paid] {
            if (!self) return;
            // Set before the flow is compared, since both branches can end in RefundWatchedAd,
            // which reads it.
            self->offerPaidByAd = paid;
            if (self->flowId == flow) {
                self->AcceptShield();
            } else {
                self->RefundWatchedAd();  // an answer for a flow that has ended
            }
        },
        [self, flow] {
            if (self && self->flowId == flow) self->CancelShield();
        });
}

void RecoverySystem::StartDefaultSpawnRecovery() {
    if (StartRecoveryTeleport(PendingRecovery::DefaultSpawn)) return;
    Log::Error("[RecoverySystem] Could not start default recovery teleport.");
    pendingRecovery = PendingRecovery::None;
}

bool RecoverySystem::StartRecoveryTeleport(PendingRecovery kind) {
    if (!teleportSystem) return false;
    // Set before the start call so that a teleport event raised from inside it is already
    // recognised as ours. A refused start clears it again.
    pendingRecovery = kind;
    bool started =
        kind == PendingRecovery::DefaultSpawn
            ? teleportSystem->StartTeleport(teleportSystem->defaultEntryPoint.Get(), TeleportReason::Recovery, true)
            : teleportSystem->TeleportToStage(recoveryDestinationStageIndex, TeleportReason::Recovery);
    if (started) return true;
    pendingRecovery = PendingRecovery::None;
    // Returning true here means the request is kept, not that the player moves. Callers then
    // neither refund the ad nor fall back to the entry.
    if (teleportSystem->IsTeleporting()) {
        deferredRecovery = kind;
        DebugInfo("[RecoverySystem] Another teleport is running; recovery starts when it completes.");
        return true;
    }
    return false;
}

void RecoverySystem::StartDeferred() {
    // The slot is emptied before the retry, because StartRecoveryTeleport may fill it again if yet
    // another teleport has begun; clearing it afterwards would lose that request.
    PendingRecovery kind = std::exchange(deferredRecovery, PendingRecovery::None);
    // The fallbacks differ by the player's state. A failed shield trip leaves a dead player, who
    // must still go to the entry; a failed go-back trip finds the player already revived there, so
    // the flow just ends.
    switch (kind) {
        case PendingRecovery::None:
            return;
        case PendingRecovery::DefaultSpawn:
            StartDefaultSpawnRecovery();
            return;
        case PendingRecovery::ShieldPreviousStage:
            if (!StartRecoveryTeleport(kind)) {
                RefundWatchedAd();
                StartDefaultSpawnRecovery();
            }
            return;
        case PendingRecovery::GoBackPreviousStage:
            if (!StartRecoveryTeleport(kind)) {
                RefundWatchedAd();
                ClearRecovery();
            }
            return;
    }
}

void RecoverySystem::AcceptShield() {
    if (StartRecoveryTeleport(PendingRecovery::ShieldPreviousStage)) return;
    RefundWatchedAd();
    StartDefaultSpawnRecovery();
}

void RecoverySystem::CancelShield() {
    StartDefaultSpawnRecovery();
}

void RecoverySystem::AcceptGoBack() {
    if (StartRecoveryTeleport(PendingRecovery::GoBackPreviousStage)) return;
    // The ad was watched and buys nothing now: it goes to the shared pool.
    RefundWatchedAd();
    ClearRecovery();
}

void RecoverySystem::CancelGoBack() {
    ClearRecovery();
}

void RecoverySystem::RefundWatchedAd() {
    // Adds one credit only if the accepted offer required an ad: 4 becomes 5, while a free offer
    // leaves 4.
    if (offerPaidByAd) AdsSystem::SetWatchCount(AdsSystem::WatchCount() + 1);
}

bool RecoverySystem::IsPendingRecoveryTeleport(const TeleportResult& result) const {
    // Both tests are needed: an unrelated teleport can finish while a recovery is pending, and a
    // Recovery teleport can arrive with none pending here.
    return result.Reason == TeleportReason::Recovery && pendingRecovery != PendingRecovery::None;
}

void RecoverySystem::HandleReadyToReveal(const TeleportResult& result) {
    if (!IsPendingRecoveryTeleport(result)) return;
    // Runs for all three kinds of trip, the shield only for one. pendingRecovery is left set
    // because HandleCompleted still needs it.
    if (damageReceiver) damageReceiver->Revive();
    if (pendingRecovery == PendingRecovery::ShieldPreviousStage && shield) shield->ActivateShield();
}

void RecoverySystem::HandleCompleted(const TeleportResult& result) {
    if (!IsPendingRecoveryTeleport(result)) {
        // The end of somebody else's teleport is the moment a deferred recovery was waiting for.
        if (deferredRecovery != PendingRecovery::None) StartDeferred();
        return;
    }
    PendingRecovery kind = std::exchange(pendingRecovery, PendingRecovery::None);
    std::string stageId;
    switch (kind) {
        case PendingRecovery::GoBackPreviousStage:
        case PendingRecovery::ShieldPreviousStage: {
            if (stageSystem) {
                // Must come before ClearRecovery, which zeroes previousStageIndex. The stage id is
                // read after the move, so analytics reports the stage the player was put at.
                stageSystem->SetPlayerAtStage(previousStageIndex, true);
                stageId = stageSystem->CurrentStageId();
            }
            if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
                logger->LogEvent(kind == PendingRecovery::GoBackPreviousStage ? "go_back" : "player_revive",
                                 {{"stage_id", stageId}});
            }
            ClearRecovery();
            break;
        }
        case PendingRecovery::DefaultSpawn:
            if (stageSystem) stageSystem->SetPlayerAtDefaultStage();
            // With the default minimums, a death at stage 1 gets the shield offer but no go-back
            // offer; from stage 2 on it can get both. ClearRecovery is skipped in that case
            // because the go-back trip still needs the destination index.
            if (deathStageIndex >= minimumGoBackStageIndex) {
                StartGoBackFlow();
            } else {
                ClearRecovery();
            }
            break;
        case PendingRecovery::None:
            break;
    }
}

void RecoverySystem::StartGoBackFlow() {
    StopRoutine(goBackOpenRoutine);
    goBackOpenRoutine = StartRoutine(GoBackOpenRoutine(flowId));
}

Routine RecoverySystem::GoBackOpenRoutine(uint64_t flow) {
    // Gives a popup triggered by the same completion a frame to appear before it is looked for.
    co_await Wait::NextFrame();
    // A gift popup opened by the trip home comes first; the offer follows its close.
    auto giftClosed = [] {
        // No gift system counts as closed, so the wait below can't hang on it.
        FreeGiftSystem* gifts = FreeGiftSystem::Ins();
        return !gifts || !gifts->IsShowingPopup();
    };
    if (!giftClosed()) {
        DebugInfo("[RecoverySystem] Waiting for InterstitialGUI to close before opening GoBackGUI.");
        co_await Wait::Until(giftClosed);
    }
    // The handle is dropped before the offer opens: CancelGoBack leads to StopWaiting, which would
    // otherwise stop this routine while it is still running.
    goBackOpenRoutine.Reset();
    if (flow != flowId) co_return;
    OpenGoBackOffer();
}

void RecoverySystem::OpenGoBackOffer() {
    GUIController* screens = GUIController::Ins();
    GoBackGUI* offer = screens ? screens->Open<GoBackGUI>() : nullptr;
    // The player is already alive at the entry, so a missing screen only ends the flow.
    if (!offer) {
        Log::Error("[RecoverySystem] Cannot open GoBackGUI.");
        CancelGoBack();
        return;
    }
    uint64_t flow = flowId;
    bool paid = offer->requireRewardedAd;
    Ref<RecoverySystem> self(*this);
    offer->OpenGoBack(
        [self, flow, paid] {
            if (!self) return;
            self->offerPaidByAd = paid;
            if (self->flowId == flow) {
                self->AcceptGoBack();
            } else {
                self->RefundWatchedAd();  // an answer for a flow that has ended
            }
        },
        [self, flow] {
            if (self && self->flowId == flow) self->CancelGoBack();
        });
}

// Leaves flowId and offerPaidByAd alone. Shutdown calls it too, so the debug line also appears
// when no recovery was running.
void RecoverySystem::ClearRecovery() {
    deathStageIndex = previousStageIndex = recoveryDestinationStageIndex = 0;
    pendingRecovery = PendingRecovery::None;
    deferredRecovery = PendingRecovery::None;
    StopWaiting();
    DebugInfo("[RecoverySystem] Recovery flow completed.");
}

void RecoverySystem::StopWaiting() {
    StopRoutine(goBackOpenRoutine);
}

void RecoverySystem::DebugInfo(const std::string& text) const {
    if (debugLog) Log::Info("{}", text);
}

}  // namespace clackrun
