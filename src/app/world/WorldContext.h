#pragma once
// The root of one world scene: it knows the scene's player, entry point and
// per-world systems. When the scene has loaded it asks the world loader
// (AppManager) whether it is the scene that was requested, checks its
// references, binds its systems to the persistent services, waits until the
// end of the next frame and hands itself to the loader, which enters it. It
// takes the world apart again before the next load and when destroyed.
//
// A world scene started without the boot scene is refused: nothing is bound
// and the world is not entered. Lives and dies with its world scene.
#include <string>

#include "engine/scene/Component.h"

namespace clackrun {

class BonusSpeedPointSystem;
class BotNameSystem;
class BotSystem;
class Camera;
class PlayerController;
class SpeedGainSystem;
class StarterTutorial;
class WorldFlowIndicatorQZL;
class StageDefinition;
class StageSystem;
class TrailVisual;
class Transform;
class TeleportSystem;
class RecoverySystem;
class PlayerLevelUpFeedback;
class WorldSpawnPoint;

class WorldContext final : public Component {
public:
    static void Describe(Type<WorldContext>& type);

    // The trimmed worldId, or the scene's name when that is blank.
    std::string WorldId() const;
    // The name of the scene this context belongs to; empty when detached.
    std::string SceneName() const;
    bool IsReady() const { return ready; }
    bool IsBound() const { return bound; }
    int RegistrationToken() const { return registrationToken; }

    bool ValidateReferences();
    // Runs the world binding; true when every step succeeded. See WorldBinding.
    bool BindSystems();
    // Undoes the binding in reverse; does nothing unless bound.
    void UnbindSystems();
    // Called by the loader while it completes the registration.
    bool EnterWorld();
    // Called by the loader before the next world loads.
    void PrepareForExit();

    PlayerController* Player() const { return player.Get(); }
    clackrun::StageSystem* StageSystem() const { return stageSystem.Get(); }
    clackrun::BonusSpeedPointSystem* BonusSpeedPointSystem() const { return bonusSpeedPointSystem.Get(); }
    clackrun::SpeedGainSystem* SpeedGainSystem() const { return speedGainSystem.Get(); }
    clackrun::TrailVisual* TrailVisual() const { return trailVisual.Get(); }
    clackrun::TeleportSystem* TeleportSystem() const { return teleportSystem.Get(); }
    clackrun::RecoverySystem* RecoverySystem() const { return recoverySystem.Get(); }
    clackrun::BotSystem* BotSystem() const { return botSystem.Get(); }
    clackrun::BotNameSystem* BotNameSystem() const { return botNameSystem.Get(); }
    clackrun::StarterTutorial* StarterTutorial() const { return starterTutorial.Get(); }

    std::string worldId;  // may be blank
    Ref<PlayerController> player;
    // Where the player enters the world, and the stage it stands on there.
    Ref<WorldSpawnPoint> defaultEntryPoint;
    Ref<StageDefinition> defaultEntryStage;
    Ref<clackrun::StageSystem> stageSystem;
    Ref<clackrun::BonusSpeedPointSystem> bonusSpeedPointSystem;
    Ref<clackrun::SpeedGainSystem> speedGainSystem;
    Ref<clackrun::TrailVisual> trailVisual;
    Ref<Transform> trailParticleWorldRoot;  // where detached trail particles live
    Ref<Camera> trailTargetCamera;          // what trail sprites face
    Ref<clackrun::TeleportSystem> teleportSystem;
    Ref<SceneObject> summonedTreadmillRoot;  // where summoned treadmills are made
    Ref<clackrun::RecoverySystem> recoverySystem;
    Ref<PlayerLevelUpFeedback> levelUpFeedback;               // the effect on the player at each level change
    Ref<clackrun::BotSystem> botSystem;                       // the ambient bots' spawner, optional
    Ref<clackrun::BotNameSystem> botNameSystem;               // their nicknames, optional
    Ref<clackrun::StarterTutorial> starterTutorial;           // optional
    Ref<WorldFlowIndicatorQZL> starterTutorialFlowIndicator;  // required with a tutorial
    bool debugLog = false;

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Routine IEHandshake();
    void Fail(const std::string& reason);

    bool ready = false;
    bool bound = false;
    int registrationToken = 0;
};

}  // namespace clackrun
