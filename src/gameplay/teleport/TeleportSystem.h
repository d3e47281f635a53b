#pragma once
// Moves the player inside a world: home after a podium claim or a rebirth,
// back after a death, to a stage chosen on the teleport screen or by the
// highest-stage portal. A teleport hides the player behind the blink, moves
// them to a teleport point, resets the camera and the running economy state,
// reveals the scene and ends with an effect and a sound. One teleport at a
// time, and none while a world loads.
//
// One per world scene, bound by the world binding and shut down when the world
// is left. The callbacks a teleport leaves with the presentation do nothing
// once the system has been shut down or destroyed.
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "gameplay/world_objects/TreadmillSystem.h"
#include "library/core/Singleton.h"

namespace clackrun {

class PlayerController;
class SceneObject;
class SpeedGainSystem;
class StageDefinition;
class StageSystem;
class TeleportPoint;
class TeleportPointRegistry;
class TeleportPresentationSystem;
class TPSCameraTarget;
class TrailVisual;

enum class TeleportReason : int {
    General = 0,
    WinsClaim = 1,
    Rebirth = 2,
    Recovery = 3,
    StageSelection = 4,
    Cheat = 5,
};
std::string_view TeleportReasonName(TeleportReason reason);

// What a teleport did, as its events report it.
struct TeleportResult {
    TeleportResult() = default;
    TeleportResult(TeleportPoint* point, TeleportReason reason, bool isDefaultSpawn)
        : Point(point), Reason(reason), IsDefaultSpawn(isDefaultSpawn) {}

    TeleportPoint* Point = nullptr;
    TeleportReason Reason = TeleportReason::General;
    bool IsDefaultSpawn = false;
};

class TeleportSystem final : public Singleton<TeleportSystem> {
public:
    static void Describe(Type<TeleportSystem>& type);

    void OnFirstFrame() override;
    void OnDestroy() override;

    // All six are required.
    bool Initialize(PlayerController* worldPlayer, StageSystem* worldStageSystem, SpeedGainSystem* worldSpeedGainSystem,
                    TreadmillSystem* sharedTreadmillSystem, TPSCameraTarget* worldCameraTarget,
                    TeleportPresentationSystem* worldPresentationSystem);
    // Ends a running teleport at once and forgets the bound systems.
    void Shutdown();

    bool TeleportToDefault(TeleportReason reason);
    bool TeleportToStage(const StageDefinition* stage, TeleportReason reason);
    bool TeleportToStage(int stageIndex, TeleportReason reason);
    // A default spawn exactly when the point is the default entry.
    bool TeleportToPoint(TeleportPoint* point, TeleportReason reason);
    // True when the teleport started; false, changing nothing, when not bound,
    // while a world loads, while another teleport runs, or without a point.
    bool StartTeleport(TeleportPoint* point, TeleportReason reason, bool isDefaultSpawn);

    bool IsTeleporting() const { return isTeleporting; }
    bool IsInitialized() const { return initialized; }
    TeleportPointRegistry* GetTeleportPointRegistry() const { return teleportPointRegistry.Get(); }
    TeleportPoint* DefaultEntryPoint() const { return defaultEntryPoint.Get(); }

    // While the screen is still covered.
    Event<const TeleportResult&> TeleportReadyToReveal;
    // At the very end; the system is idle again, so a listener may start the next teleport.
    Event<const TeleportResult&> TeleportCompleted;

    Ref<TeleportPoint> defaultEntryPoint;
    Ref<TeleportPointRegistry> teleportPointRegistry;
    Ref<TrailVisual> trailVisual;          // hidden for the jump and shown again at the reveal
    Ref<SceneObject> teleportVfxTemplate;  // the arrival effect
    Ref<Transform> teleportVfxRoot;
    float teleportVfxLifetime = 2;  // seconds; 0 keeps it
    bool keepCurrentRotationWhenPointDoesNotUseRotation = true;
    bool debugLog = false;

private:
    void ResetRuntimeState(bool removeSummoned);
    // Lets go of everything that holds the player in place: the gain loop's
    // treadmill, every belt and, before the move, the summoned belt.
    void ReleaseHolds(bool removeSummoned);
    void PrepareReveal(uint64_t session);
    void Complete(uint64_t session);
    void PlayArrivalEffect();
    TeleportResult ActiveResult() const;

    bool isTeleporting = false;
    Ref<TeleportPoint> activePoint;
    TeleportReason activeReason = TeleportReason::General;
    bool activeIsDefaultSpawn = false;
    bool teleportVfxReady = false;

    Ref<PlayerController> player;
    Ref<StageSystem> stageSystem;
    Ref<SpeedGainSystem> speedGainSystem;
    Ref<TreadmillSystem> treadmillSystem;
    Ref<TPSCameraTarget> cameraTarget;
    Ref<TeleportPresentationSystem> presentationSystem;
    bool initialized = false;
    // Moves on with every binding and shutdown; a callback of another session is stale.
    uint64_t session = 0;
};

}  // namespace clackrun
