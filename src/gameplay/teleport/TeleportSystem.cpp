/*
 * Runs a teleport as a short sequence around a screen blink. The public calls find a destination
 * point and hand it to StartTeleport, which moves the player at once and leaves two callbacks with
 * the presentation. The first, PrepareReveal, readies the player and trail for being seen again;
 * the second, Complete, returns the system to idle and reports the result. Initialize must bind
 * the world's systems before a teleport can start. The session number ties callbacks to the
 * binding they were made under, so those that arrive after Shutdown have no effect.
 */
#include "TeleportSystem.h"

#include "app/AppManager.h"
#include "app/audio/AudioSystem.h"
#include "camera/TPSCameraTarget.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/teleport/TeleportPoint.h"
#include "gameplay/teleport/TeleportPointRegistry.h"
#include "gameplay/trail/TrailVisual.h"
#include "gameplay/world_objects/Treadmill.h"
#include "player/PlayerController.h"
#include "support/teleport/TeleportBlinkScreen.h"
#include "support/teleport/TeleportPresentationSystem.h"

namespace clackrun {

std::string_view TeleportReasonName(TeleportReason reason) {
    switch (reason) {
        case TeleportReason::General:
            return "General";
        case TeleportReason::WinsClaim:
            return "WinsClaim";
        case TeleportReason::Rebirth:
            return "Rebirth";
        case TeleportReason::Recovery:
            return "Recovery";
        case TeleportReason::StageSelection:
            return "StageSelection";
        case TeleportReason::Cheat:
            return "Cheat";
    }
    // Reached by a number outside the enum, since the switch has no default case.
    return "Unknown";
}

void TeleportSystem::Describe(Type<TeleportSystem>& type) {
    using T = TeleportSystem;
    type.Base<Component>()
        .Field("defaultEntryPoint", &T::defaultEntryPoint)
        .Field("teleportPointRegistry", &T::teleportPointRegistry)
        .Field("trailVisual", &T::trailVisual)
        .Field("teleportVfxTemplate", &T::teleportVfxTemplate)
        .Field("teleportVfxRoot", &T::teleportVfxRoot)
        .Field("teleportVfxLifetime", &T::teleportVfxLifetime)
        .Field("keepCurrentRotationWhenPointDoesNotUseRotation", &T::keepCurrentRotationWhenPointDoesNotUseRotation)
        .Field("debugLog", &T::debugLog);
}

void TeleportSystem::OnFirstFrame() {
    // These three references come from the scene, unlike the systems that Initialize receives.
    if (!defaultEntryPoint || !teleportPointRegistry || !trailVisual) {
        Log::Error("[TeleportSystem] Assign Default Entry Point, Teleport Point Registry and Trail Visual.");
        SetEnabled(false);
        return;
    }
    teleportVfxReady = false;
    // The effect is optional: a template without a root costs the arrival effect, not the
    // teleport.
    if (teleportVfxTemplate) {
        if (teleportVfxRoot) {
            teleportVfxReady = true;
        } else {
            Log::Warning(
                "[TeleportSystem] Teleport effect template is assigned but its root is missing; the effect is "
                "disabled.");
        }
    }
}

void TeleportSystem::OnDestroy() {
    // Raised before the base class cleans up, so a blink callback that still runs finds its number
    // out of date.
    ++session;
    Singleton<TeleportSystem>::OnDestroy();
}

bool TeleportSystem::Initialize(PlayerController* worldPlayer, StageSystem* worldStageSystem,
                                SpeedGainSystem* worldSpeedGainSystem, TreadmillSystem* sharedTreadmillSystem,
                                TPSCameraTarget* worldCameraTarget,
                                TeleportPresentationSystem* worldPresentationSystem) {
    // Checked before anything is stored, so a failed call leaves an earlier binding as it was.
    if (!worldPlayer || !worldStageSystem || !worldSpeedGainSystem || !sharedTreadmillSystem || !worldCameraTarget ||
        !worldPresentationSystem) {
        Log::Error(
            "[TeleportSystem] Player, Stage, SpeedGain, Treadmill, Camera Target and Presentation are required.");
        return false;
    }
    player = worldPlayer;
    stageSystem = worldStageSystem;
    speedGainSystem = worldSpeedGainSystem;
    treadmillSystem = sharedTreadmillSystem;
    cameraTarget = worldCameraTarget;
    presentationSystem = worldPresentationSystem;
    initialized = true;
    ++session;
    SetEnabled(true);
    return true;
}

void TeleportSystem::Shutdown() {
    ++session;  // what the blink still owes this teleport now does nothing
    // The trail and player were prepared for a move that Complete will no longer finish, so both
    // are released here. This has to come before the references are reset below. Neither teleport
    // event is raised for a teleport ended this way.
    if (isTeleporting) {
        if (trailVisual) trailVisual->CompleteRelocation();
        if (player) player->CompleteRelocation();
        if (presentationSystem && presentationSystem->BlinkScreen())
            presentationSystem->BlinkScreen()->HideImmediately();
    }
    isTeleporting = false;
    activePoint.Reset();
    activeReason = TeleportReason::General;
    activeIsDefaultSpawn = false;
    player.Reset();
    stageSystem.Reset();
    speedGainSystem.Reset();
    treadmillSystem.Reset();
    cameraTarget.Reset();
    presentationSystem.Reset();
    initialized = false;
}

bool TeleportSystem::TeleportToDefault(TeleportReason reason) {
    return StartTeleport(defaultEntryPoint.Get(), reason, true);
}

bool TeleportSystem::TeleportToStage(const StageDefinition* stage, TeleportReason reason) {
    // The point stays null without a registry or a matching entry, and StartTeleport then refuses
    // the jump.
    TeleportPoint* point = nullptr;
    if (teleportPointRegistry) {
        if (const StageTeleportEntry* entry = teleportPointRegistry->GetEntry(stage)) point = entry->DestinationPoint();
    }
    return StartTeleport(point, reason, false);
}

bool TeleportSystem::TeleportToStage(int stageIndex, TeleportReason reason) {
    // The index is resolved by the bound stage system, not by the registry's own index lookup.
    // Unbound, it gives a null stage and the teleport does not start.
    const StageDefinition* stage = stageSystem ? stageSystem->GetStageByIndex(stageIndex) : nullptr;
    return TeleportToStage(stage, reason);
}

bool TeleportSystem::TeleportToPoint(TeleportPoint* point, TeleportReason reason) {
    // The first test keeps a null point from counting as the default spawn when defaultEntryPoint
    // is unset too.
    return StartTeleport(point, reason, point && point == defaultEntryPoint.Get());
}

bool TeleportSystem::StartTeleport(TeleportPoint* point, TeleportReason reason, bool isDefaultSpawn) {
    AppManager* app = AppManager::Ins();
    // The refusals come before the first change of state, so a false result leaves a running
    // teleport untouched.
    if (!initialized || !app || app->IsTransitionRunning() || isTeleporting) return false;
    if (!player || !cameraTarget) return false;
    if (!point) {
        Log::Error("[TeleportSystem] Missing destination for reason {}.", TeleportReasonName(reason));
        return false;
    }
    activePoint = point;
    isTeleporting = true;
    activeReason = reason;
    activeIsDefaultSpawn = isDefaultSpawn;

    Transform& body = player->GetTransform();
    // Read before Relocate overwrites it; the presentation needs both ends of the jump.
    glm::vec3 from = body.Position();
    // The point's facing comes first, then the player's present one if the setting keeps it, else
    // the identity rotation.
    glm::quat rotation = point->UseRotation()                             ? point->Rotation()
                         : keepCurrentRotationWhenPointDoesNotUseRotation ? body.Rotation()
                                                                          : glm::quat(1, 0, 0, 0);
    glm::vec3 to = point->Position();

    if (presentationSystem) presentationSystem->ShowTeleportStart();
    // Gain state and treadmill holds are dropped before the move, so that nothing keeps the player
    // at the old place.
    ResetRuntimeState(true);
    if (trailVisual) trailVisual->PrepareForRelocation();
    player->PrepareForRelocation();
    player->Relocate(to, rotation);
    // The camera follows after Relocate, so the snap works from the player's new position.
    cameraTarget->ResetAngle();
    cameraTarget->SnapToFollowPoint();

    // The blink can outlast this system or its binding. The reference covers destruction and the
    // copied number covers a shutdown: started in session 1, a callback finds session 2 after
    // Shutdown and returns.
    Ref<TeleportSystem> self(this);
    uint64_t mine = session;
    auto reveal = [self, mine] {
        if (self) self->PrepareReveal(mine);
    };
    auto completed = [self, mine] {
        if (self) self->Complete(mine);
    };
    if (presentationSystem) {
        presentationSystem->PlayTeleportEnd(from, to, reveal, completed);
    } else {
        // Without a presentation both steps run right here in the same order, so the teleport is
        // already over when this call returns true.
        reveal();
        completed();
    }
    return true;
}

void TeleportSystem::ResetRuntimeState(bool removeSummoned) {
    if (speedGainSystem) speedGainSystem->ResetRuntimeGainState();
    ReleaseHolds(removeSummoned);
}

// Runs twice in a teleport: with true before the move, and with false at the reveal, where the
// summoned belt is left alone. The belts are cleared even when no treadmill system is bound.
void TeleportSystem::ReleaseHolds(bool removeSummoned) {
    if (removeSummoned && treadmillSystem) treadmillSystem->RemoveSummoned();
    Treadmill::ForceClearAllPlayers();
}

TeleportResult TeleportSystem::ActiveResult() const {
    // The point is held by reference, so the result carries null if it was destroyed during the
    // blink.
    return TeleportResult(activePoint.Get(), activeReason, activeIsDefaultSpawn);
}

void TeleportSystem::PrepareReveal(uint64_t mine) {
    if (mine != session || !isTeleporting) return;
    // A second reset, for gain or belt holds picked up since the move.
    ResetRuntimeState(false);
    if (trailVisual) trailVisual->CompleteRelocation();
    if (player) player->PrepareRelocationReveal();
    TeleportResult result = ActiveResult();
    // isTeleporting is still set here, so a listener that asks for another teleport is refused.
    TeleportReadyToReveal(result);
}

void TeleportSystem::Complete(uint64_t mine) {
    if (mine != session || !isTeleporting) return;
    if (player) player->CompleteRelocation(true);
    // Copied before the active fields are cleared, and the fields are cleared before the event. A
    // listener can therefore start the next teleport without this one wiping its state.
    TeleportResult result = ActiveResult();
    activePoint.Reset();
    activeReason = TeleportReason::General;
    activeIsDefaultSpawn = false;
    isTeleporting = false;
    PlayArrivalEffect();
    if (AudioSystem* audio = AudioSystem::Ins()) audio->Play(AudioCue::Teleport);
    TeleportCompleted(result);
    if (debugLog) {
        // Reads the copy, because a listener may already have put a new teleport into the active
        // fields.
        Log::Info("[TeleportSystem] Completed. Reason={}, Default={}.", TeleportReasonName(result.Reason),
                  result.IsDefaultSpawn ? "True" : "False");
    }
}

void TeleportSystem::PlayArrivalEffect() {
    if (!teleportVfxReady || !teleportVfxTemplate || !teleportVfxRoot) return;
    SceneObject& effect = SceneObject::Instantiate(*teleportVfxTemplate, teleportVfxRoot.Get());
    // The effect sits exactly on its root: no offset, no turn, scale one.
    effect.GetTransform().SetLocal(glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1));
    // A lifetime of 2 removes the effect after two seconds; zero or less leaves it in the scene.
    if (teleportVfxLifetime > 0) SceneObject::Destroy(effect, teleportVfxLifetime);
}

}  // namespace clackrun
