#pragma once
// The root of a stage enemy: it wires the enemy's parts together when created
// (config, brain, target scanner, navigation motor, animation driver), knows the
// stage it guards and the home it walks back to, and starts the brain whenever
// it is enabled. A damage trigger carried by the enemy asks it to attack.
//
// An enemy missing any part or its stage logs what is missing, switches itself
// off and never runs; it then refuses every attack request. While its world is
// not the active one (during a world load, after the world is taken apart) its
// swings hurt nobody.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "gameplay/obstacles/IAttackRequester.h"

namespace clackrun {

class EnemyAnimationDriver;
class EnemyBrain;
class EnemyConfig;
class EnemyNavMotor;
class EnemyTargetScanner;
class StageArea;
class StageDefinition;
class WorldContext;

class EnemyActor final : public Component, public IAttackRequester {
public:
    static void Describe(Type<EnemyActor>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Makes the area's stage the one this enemy guards.
    void SetStage(StageArea* area);
    void SyncStageIndex();
    // Home is where homeTransform (or the enemy itself) stands now.
    void CaptureHome();
    // Logs each missing part; false when any is missing.
    bool ValidateSetup();
    // False, changing nothing, when the set-up failed.
    bool RequestAttack(DamageReceiver& target) override;
    // False while another world than this enemy's is active, or none.
    bool WorldActive() const { return !worldDetached; }

    EnemyConfig* Config() const { return config.Get(); }
    EnemyBrain* Brain() const { return brain.Get(); }
    EnemyNavMotor* Motor() const { return motor.Get(); }
    EnemyTargetScanner* TargetScanner() const { return targetScanner.Get(); }
    EnemyAnimationDriver* AnimationDriver() const { return animationDriver.Get(); }
    glm::vec3 HomePosition() const { return homePosition; }
    glm::quat HomeRotation() const { return homeRotation; }
    StageDefinition* CurrentStage() const { return currentStage.Get(); }
    int CurrentStageIndex() const { return currentStageIndex; }
    bool IsInitialized() const { return initialized; }

    // References
    Ref<EnemyConfig> config;
    Ref<EnemyBrain> brain;
    Ref<EnemyNavMotor> motor;
    Ref<EnemyTargetScanner> targetScanner;
    Ref<EnemyAnimationDriver> animationDriver;
    Ref<Transform> homeTransform;  // optional: the enemy's own transform when unset
    // Stage
    Ref<StageDefinition> currentStage;
    int currentStageIndex = -1;  // kept in step with currentStage by SyncStageIndex
    std::string debugStageName = "None";

private:
    void HandleActiveWorldChanged(WorldContext* world);

    glm::vec3 homePosition{0};
    glm::quat homeRotation{1, 0, 0, 0};
    bool initialized = false;
    bool worldDetached = false;
};

}  // namespace clackrun
