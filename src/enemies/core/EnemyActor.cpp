/*
 * Checks an enemy's wiring once at creation, hands itself to each part as owner and then lets
 * OnEnable start the brain. The initialized flag gates both the brain's start and attack requests,
 * so an enemy with failed wiring stays inert. Stage, home and world state are kept here for the
 * parts to read through the accessors.
 */
#include "enemies/core/EnemyActor.h"

#include "app/AppManager.h"
#include "app/world/WorldContext.h"
#include "enemies/core/EnemyBrain.h"
#include "enemies/core/EnemyConfig.h"
#include "enemies/core/EnemyTargetScanner.h"
#include "enemies/movement/EnemyNavMotor.h"
#include "enemies/visual/EnemyAnimationDriver.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/stage/StageArea.h"
#include "gameplay/stage/StageDefinition.h"

namespace clackrun {

void EnemyActor::Describe(Type<EnemyActor>& type) {
    using A = EnemyActor;
    type.Base<Component>()
        .Field("config", &A::config)
        .Field("brain", &A::brain)
        .Field("motor", &A::motor)
        .Field("targetScanner", &A::targetScanner)
        .Field("animationDriver", &A::animationDriver)
        .Field("homeTransform", &A::homeTransform)
        .Field("currentStage", &A::currentStage)
        .Field("currentStageIndex", &A::currentStageIndex)
        .Field("debugStageName", &A::debugStageName)
        .Action("SyncStageIndex", &A::SyncStageIndex)
        .Action("CaptureHome", &A::CaptureHome);
}

void EnemyActor::OnCreate() {
    AppManager::ActiveWorldChanged.Add(*this, &EnemyActor::HandleActiveWorldChanged);
    SyncStageIndex();
    CaptureHome();
    // Must come before the Initialize calls, which use the references without testing them.
    if (!ValidateSetup()) {
        SetEnabled(false);
        return;
    }
    motor->Initialize(this);
    targetScanner->Initialize(this);
    animationDriver->Initialize(this);
    // The brain comes last, when the motor, scanner and driver already have their owner. The flag
    // is set after all four.
    brain->Initialize(this);
    initialized = true;
}

void EnemyActor::OnEnable() {
    // Passing true starts the brain even when its autoStart is off.
    if (initialized) brain->StartBrain(true);
}

void EnemyActor::OnFrame() {
    if (EnemyAnimationDriver* driver = animationDriver.Get()) driver->Tick();
}

void EnemyActor::OnDestroy() {
    // The event is static and outlives this enemy, so a handler left on it would be called on a
    // destroyed object.
    AppManager::ActiveWorldChanged.RemoveAll(*this);
}

// A null area or one without a definition is logged, and the enemy keeps the stage it had.
void EnemyActor::SetStage(StageArea* area) {
    StageDefinition* stage = area ? area->StageDefinition() : nullptr;
    if (!stage) {
        Log::Error("[EnemyActor] StageArea is missing Stage Definition.");
        return;
    }
    currentStage = stage;
    SyncStageIndex();
}

// Derives the index and debug name from currentStage. Call it after changing that reference;
// without a stage they become -1 and "None".
void EnemyActor::SyncStageIndex() {
    StageDefinition* stage = currentStage.Get();
    currentStageIndex = stage ? stage->stageIndex : -1;
    debugStageName = stage ? stage->DisplayName() : "None";
}

// Takes a snapshot: home does not follow homeTransform if that moves later.
void EnemyActor::CaptureHome() {
    Transform& home = homeTransform ? *homeTransform : GetTransform();
    homePosition = home.Position();
    homeRotation = home.Rotation();
}

bool EnemyActor::ValidateSetup() {
    bool ok = true;
    // Records a failure without returning early, so one run logs every missing reference.
    auto need = [&](bool present, const char* message) {
        if (present) return;
        Log::Error("[EnemyActor] {}", message);
        ok = false;
    };
    need(bool(config), "Assign Config.");
    need(bool(brain), "Assign Brain.");
    need(bool(motor), "Assign Motor.");
    need(bool(targetScanner), "Assign Target Scanner.");
    need(bool(animationDriver), "Assign Animation Driver.");
    need(bool(currentStage), "Assign Current Stage.");
    return ok;
}

bool EnemyActor::RequestAttack(DamageReceiver& target) {
    // A half-wired enemy has no machine to attack with.
    if (!initialized || !brain) return false;
    return brain->RequestAttack(&target);
}

void EnemyActor::HandleActiveWorldChanged(WorldContext* world) {
    // Compares scenes, so a world counts as this enemy's when both live in the same one. No active
    // world counts as detached.
    worldDetached = !world || world->Owner().GetScene() != Owner().GetScene();
}

}  // namespace clackrun
