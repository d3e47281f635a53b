#pragma once
// One enemy guarding stage 1 of a flat 30 x 30 m floor with a baked navigation
// mesh, and players to hunt: real player damage receivers, each with a stage
// tracker of its own that says which stage it stands on and whether that is
// safe. The enemy has no animator unless a test gives it one.
#include <memory>
#include <string>
#include <vector>

#include "enemies/core/EnemyActor.h"
#include "enemies/core/EnemyBrain.h"
#include "enemies/core/EnemyConfig.h"
#include "enemies/core/EnemyTargetScanner.h"
#include "enemies/movement/EnemyNavMotor.h"
#include "enemies/states/EnemyState.h"
#include "enemies/visual/EnemyAnimationDriver.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/stage/StageDefinition.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerWorldLinks.h"

namespace clackrun::testing {

// Where a test player stands, as the world's stage tracking would say.
class FakeStageTracker final : public Component, public IPlayerStageTracker {
public:
    static void Describe(Type<FakeStageTracker>& type) { type.Base<Component>(); }
    void NotifyPlayerKilled() override { ++deaths; }
    bool HasCurrentStage() const override { return true; }
    StageDefinition* CurrentStage() const override { return nullptr; }
    std::string CurrentStageId() const override { return "s" + std::to_string(stageIndex); }
    int CurrentStageIndex() const override { return stageIndex; }
    bool IsPlayerInSafeZone() const override { return safe; }
    int stageIndex = 1;
    bool safe = false;
    int deaths = 0;
};

class EnemyTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        static bool registered = false;
        if (!registered) TypeRegistry::Global().Add<FakeStageTracker>("EnemyTestStageTracker");
        registered = true;
        NavigationSystem::Install(*runtime);
        stage.stageIndex = 1;
        stage.ID = "s1";
        Spawn<BoxCollider, NavMeshSurface>("Floor", [](SceneObject& o) {
            o.GetTransform().SetPosition({0, -0.25f, 0});
            o.GetComponent<BoxCollider>()->size = {30, 0.5f, 30};
            NavMeshSurface& s = *o.GetComponent<NavMeshSurface>();
            s.agentRadius = 0.3f;
            s.agentHeight = 1.4f;
            s.maxClimb = 0.4f;
            s.cellSize = 0.2f;
            s.cellHeight = 0.1f;
        });
    }

    // The enemy at home; without a stage its set-up fails.
    EnemyActor& Enemy(glm::vec3 home = {0, 0, 0}, bool withStage = true) {
        SceneObject& o =
            Spawn<NavMeshAgent, EnemyBrain, EnemyTargetScanner, EnemyNavMotor, EnemyAnimationDriver, EnemyActor>(
                "Guard", [&](SceneObject& root) {
                    root.GetTransform().SetPosition(home);
                    EnemyActor& a = *root.GetComponent<EnemyActor>();
                    a.config = &config;
                    a.brain = root.GetComponent<EnemyBrain>();
                    a.motor = root.GetComponent<EnemyNavMotor>();
                    a.targetScanner = root.GetComponent<EnemyTargetScanner>();
                    a.animationDriver = root.GetComponent<EnemyAnimationDriver>();
                    if (withStage) a.currentStage = &stage;
                });
        actor = o.GetComponent<EnemyActor>();
        brain = o.GetComponent<EnemyBrain>();
        Step();
        return *actor;
    }

    // A player standing at position on a stage.
    PlayerDamageReceiver& Player(const char* name, glm::vec3 position, int stageIndex = 1) {
        SceneObject& o = Spawn<FakeStageTracker, PlayerDamageReceiver>(name, [&](SceneObject& root) {
            root.GetTransform().SetPosition(position);
            root.GetComponent<FakeStageTracker>()->stageIndex = stageIndex;
        });
        auto& receiver = *o.GetComponent<PlayerDamageReceiver>();
        receiver.BindStageSystem(o.GetComponent<FakeStageTracker>());
        return receiver;
    }
    static FakeStageTracker& Tracker(PlayerDamageReceiver& p) { return *p.GetComponent<FakeStageTracker>(); }

    template <class S>
    bool In() const {
        return dynamic_cast<S*>(brain->Machine()->CurrentState()) != nullptr;
    }
    std::string StateName() const { return brain->Machine()->currentStateName; }
    double Now() const { return Time::GameTime(); }

    StageDefinition stage;
    EnemyConfig config;
    EnemyActor* actor = nullptr;
    EnemyBrain* brain = nullptr;
};

}  // namespace clackrun::testing
