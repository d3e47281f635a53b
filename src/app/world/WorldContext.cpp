/*
 * Brings one world scene into play through a routine that starts on its first frame:
 * authorization, reference check, binding, a short wait, then registration with AppManager. Two
 * flags record how far it got: bound says there is something to take apart, ready says the player
 * may enter. A failure after authorization is reported with the registration token, and systems
 * already bound are released first. EnterWorld needs ready, and PrepareForExit clears it before
 * unbinding.
 */
#include "WorldContext.h"

#include "app/AppManager.h"
#include "app/save/SaveSystem.h"
#include "app/world/WorldBinding.h"
#include "app/world/WorldSpawnPoint.h"
#include "bots/core/BotSystem.h"
#include "bots/names/BotNameSystem.h"
#include "camera/TPSCameraTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/gifts/FreeGiftSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/rebirth/RebirthSystem.h"
#include "gameplay/recovery/RecoverySystem.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/stage/StageDefinition.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "gameplay/trail/TrailSystem.h"
#include "gameplay/trail/TrailVisual.h"
#include "gameplay/world_objects/TreadmillSystem.h"
#include "player/PlayerController.h"
#include "player/PlayerLevelUpFeedback.h"
#include "support/teleport/TeleportPresentationSystem.h"
#include "support/tutorial/StarterTutorial.h"
#include "support/tutorial/WorldFlowIndicatorQZL.h"

namespace clackrun {

void WorldContext::Describe(Type<WorldContext>& type) {
    using W = WorldContext;
    type.Base<Component>()
        .Field("worldId", &W::worldId)
        .Field("player", &W::player)
        .Field("defaultEntryPoint", &W::defaultEntryPoint)
        .Field("defaultEntryStage", &W::defaultEntryStage)
        .Field("stageSystem", &W::stageSystem)
        .Field("bonusSpeedPointSystem", &W::bonusSpeedPointSystem)
        .Field("speedGainSystem", &W::speedGainSystem)
        .Field("trailVisual", &W::trailVisual)
        .Field("trailParticleWorldRoot", &W::trailParticleWorldRoot)
        .Field("trailTargetCamera", &W::trailTargetCamera)
        .Field("teleportSystem", &W::teleportSystem)
        .Field("summonedTreadmillRoot", &W::summonedTreadmillRoot)
        .Field("recoverySystem", &W::recoverySystem)
        .Field("levelUpFeedback", &W::levelUpFeedback)
        .Field("botSystem", &W::botSystem)
        .Field("botNameSystem", &W::botNameSystem)
        .Field("starterTutorial", &W::starterTutorial)
        .Field("starterTutorialFlowIndicator", &W::starterTutorialFlowIndicator)
        .Field("debugLog", &W::debugLog);
}

// A worldId of " desert " gives "desert", while one of blanks alone gives the scene's name, or an
// empty string when there is no scene.
std::string WorldContext::WorldId() const {
    std::string_view id = Strings::Trim(worldId);
    return id.empty() ? SceneName() : std::string(id);
}

std::string WorldContext::SceneName() const {
    Scene* scene = Owner().GetScene();
    return scene ? scene->Name() : std::string();
}

void WorldContext::OnFirstFrame() {
    StartRoutine(IEHandshake());
}

void WorldContext::OnDestroy() {
    // Does nothing after PrepareForExit, which has already unbound the systems and cleared the
    // flag.
    UnbindSystems();
    if (AppManager* app = AppManager::Ins()) app->UnregisterWorld(this);
}

Routine WorldContext::IEHandshake() {
    AppManager* app = AppManager::Ins();
    if (!app || !app->TryAuthorizeWorld(this, registrationToken)) {
        Log::Warning(
            "[WorldContext] Ignored unauthorized context from scene '{}'. Run from SplashScreen and keep other World "
            "scenes unloaded.",
            SceneName());
        // A refused context switches itself off and reports no world failure, since it was never
        // the world being loaded.
        SetEnabled(false);
        co_return;
    }
    if (!ValidateReferences()) {
        Fail("' has missing or invalid Inspector references.");
        co_return;
    }
    // The player stays frozen through binding and the wait; EnterWorld switches gameplay on.
    player->SetGameplayEnabled(false);
    if (!BindSystems()) {
        // Releases the steps that succeeded; if a service was missing, bound is still false and
        // this returns at once.
        UnbindSystems();
        Fail("' failed while binding gameplay systems.");
        co_return;
    }
    // Every component of the new scene gets one whole frame, end of frame included.
    co_await Wait::NextFrame();
    co_await Wait::EndOfFrame();
    // Set before registration because the loader calls EnterWorld while completing it, and
    // EnterWorld refuses a world that is not ready.
    ready = true;
    // Fetched again because the manager may have gone during the two waits.
    app = AppManager::Ins();
    if (app && app->CompleteWorldRegistration(this, registrationToken)) co_return;
    ready = false;
    UnbindSystems();
    Fail("' failed registration.");
}

// The reason begins with the quote that closes the world's name: "World '" plus "desert" plus "'
// failed registration." reads as one sentence.
void WorldContext::Fail(const std::string& reason) {
    if (AppManager* app = AppManager::Ins())
        app->ReportWorldFailure(registrationToken, "World '" + WorldId() + reason, this);
}

bool WorldContext::ValidateReferences() {
    // The bot references are left out because a world may lack them; the flow indicator is
    // required only when a tutorial is assigned.
    if (!player || !defaultEntryPoint || !defaultEntryStage || !stageSystem || !teleportSystem ||
        !bonusSpeedPointSystem || !speedGainSystem || !recoverySystem || !levelUpFeedback || !summonedTreadmillRoot ||
        !trailVisual || !trailParticleWorldRoot || !trailTargetCamera ||
        (starterTutorial && !starterTutorialFlowIndicator)) {
        Log::Error(
            "[WorldContext] Assign Player, Default Entry Point with Stage, World Systems, Trail Particle Root/Camera "
            "and Presentation references.");
        return false;
    }
    StageDefinition* stage = defaultEntryStage.Get();
    // Compares the objects, not just the ids: a different stage definition carrying the same id is
    // rejected too.
    if (stageSystem->GetStageById(stage->StageId()) != stage) {
        Log::Error("[WorldContext] Default Entry Point Stage must belong to this World StageCatalog.");
        return false;
    }
    return true;
}

bool WorldContext::BindSystems() {
    // Checked before bound is set, so a missing service leaves nothing to undo. Some binding steps
    // would skip a null service, but this check stops the world before they run.
    if (!SaveSystem::Ins() || !WinsSystem::Ins() || !SpeedSystem::Ins() || !MultiplierSystem::Ins() ||
        !TrailSystem::Ins() || !RebirthSystem::Ins() || !TreadmillSystem::Ins() || !FreeGiftSystem::Ins() ||
        !TPSCameraTarget::Ins() || !TeleportPresentationSystem::Ins()) {
        Log::Error("[WorldContext] Persistent services and current World camera/presentation systems are required.");
        return false;
    }
    // Set first, so that a binding that stops part-way is still taken apart.
    bound = true;
    return WorldBinding::Game().Bind(*this);
}

void WorldContext::UnbindSystems() {
    if (!bound) return;
    WorldBinding::Game().Unbind(*this);
    bound = false;
}

// Moves the player to the entry point and gives back control last, once relocation is complete and
// the status refreshed. Returns false without touching the player when the world is not ready.
bool WorldContext::EnterWorld() {
    if (!ready || !player || !defaultEntryPoint) return false;
    WorldSpawnPoint& entry = *defaultEntryPoint;
    // An entry point that sets no rotation leaves the player facing the way it already does.
    Quat rotation = entry.UseRotation() ? entry.Rotation() : player->GetTransform().Rotation();
    player->PrepareForRelocation();
    player->Relocate(entry.Position(), rotation);
    player->CompleteRelocation();
    player->RefreshStatus();
    player->SetGameplayEnabled(true);
    if (stageSystem) stageSystem->SetPlayerAtDefaultStage();
    if (debugLog) {
        Log::Info("[WorldContext] Entered World '{}' at default Stage '{}'.", WorldId(),
                  defaultEntryStage ? defaultEntryStage->StageId() : std::string("none"));
    }
    return true;
}

void WorldContext::PrepareForExit() {
    // Cleared first, so EnterWorld refuses this world from here on. The player is then stopped
    // while its systems are still bound.
    ready = false;
    if (player) {
        player->SetGameplayEnabled(false);
        player->RefreshStatus();
    }
    UnbindSystems();
}

}  // namespace clackrun
