#pragma once
// Brings the player back after a death, per world. A death on an early stage
// goes straight to the world's entry; later on, a shield offer comes first
// (a rewarded ad: back at the death stage, revived and shielded), and when it
// is declined the player returns to the entry, where a go-back offer may then
// propose the same trip.
//
// Every recovery move is a teleport with the Recovery reason. One refused
// because another teleport runs is started as soon as that one completes, so
// the player is never left dead. A new death drops whatever flow an earlier
// death left open; a late answer from its offer moves nobody. An ad watched
// for a trip that cannot happen goes into the shared credit pool.
#include "engine/core/Event.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "library/core/Singleton.h"

namespace clackrun {

class PlayerController;
class PlayerDamageReceiver;
class PlayerShield;
class StageSystem;

// The recovery teleport in flight.
enum class PendingRecovery { None = 0, DefaultSpawn = 1, ShieldPreviousStage = 2, GoBackPreviousStage = 3 };

class RecoverySystem final : public Singleton<RecoverySystem> {
public:
    static void Describe(Type<RecoverySystem>& type);

    void OnDestroy() override;

    bool Initialize(PlayerController* player, StageSystem* worldStageSystem, TeleportSystem* worldTeleportSystem);
    void Shutdown();

    void AcceptShield();
    void CancelShield();
    void AcceptGoBack();
    void CancelGoBack();
    bool IsPendingRecoveryTeleport(const TeleportResult& result) const;

    PendingRecovery Pending() const { return pendingRecovery; }
    // A recovery teleport that waits for the running one to complete.
    PendingRecovery Deferred() const { return deferredRecovery; }
    int DeathStageIndex() const { return deathStageIndex; }
    int PreviousStageIndex() const { return previousStageIndex; }

    int minimumShieldStageIndex = 1;  // deaths before it go straight to the entry
    int minimumGoBackStageIndex = 2;  // deaths from it on get the go-back offer after the entry
    float shieldSeconds = 10;         // shown in the shield offer
    bool debugLog = false;

private:
    void HandleKilled();
    void HandleReadyToReveal(const TeleportResult& result);
    void HandleCompleted(const TeleportResult& result);

    void StartDefaultSpawnRecovery();
    // Starts the recovery teleport, or defers it while another teleport runs.
    // False when it can neither start nor wait.
    bool StartRecoveryTeleport(PendingRecovery kind);
    void StartDeferred();
    // A watched ad that bought nothing goes to the shared credit pool.
    void RefundWatchedAd();

    void OpenShieldOffer();
    void StartGoBackFlow();
    Routine GoBackOpenRoutine(uint64_t flow);
    void OpenGoBackOffer();
    void ClearRecovery();
    void StopWaiting();
    void DebugInfo(const std::string& text) const;

    Ref<PlayerDamageReceiver> damageReceiver;
    Ref<PlayerShield> shield;
    Ref<TeleportSystem> teleportSystem;
    Ref<StageSystem> stageSystem;

    int deathStageIndex = 0;
    int previousStageIndex = 0;
    int recoveryDestinationStageIndex = 0;
    PendingRecovery pendingRecovery = PendingRecovery::None;
    PendingRecovery deferredRecovery = PendingRecovery::None;
    RoutineHandle goBackOpenRoutine;
    // Bumped at each death: an offer's answer for an earlier flow is ignored.
    uint64_t flowId = 0;
    bool offerPaidByAd = false;  // the accepted offer was paid with a rewarded ad

    Event<>::Id killedListener = 0;
    Event<const TeleportResult&>::Id revealListener = 0;
    Event<const TeleportResult&>::Id completedListener = 0;
};

}  // namespace clackrun
