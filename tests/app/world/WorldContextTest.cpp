/*
 * Tests how a world is validated, bound to the persistent services and unbound again. Most tests
 * build boot services and a furnished world, then call the binding by hand, since without a loader
 * the world does not bind on its own. They look at both sides of each link: the systems'
 * initialized state, and the references handed to the player's components. The last test runs the
 * ordered list of steps alone with recorded callbacks, showing how failure and undoing work.
 */
#include "app/world/WorldContext.h"

#include <gtest/gtest.h>

#include "player/PlayerLevelUpFeedback.h"

#include <functional>
#include <stdexcept>

#include "app/save/SaveSystem.h"
#include "app/world/WorldBinding.h"
#include "app/world/WorldFixture.h"
#include "gameplay/trail/TrailVisual.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerMoveReporter.h"
#include "publisher/PublisherFixture.h"
#include "support/tutorial/StarterTutorial.h"
#include "support/tutorial/WorldFlowIndicatorQZL.h"

namespace clackrun::testing {

class WorldContextTest : public PublisherTest {
protected:
    void SetUp() override {
        PublisherTest::SetUp();
        // The world is built from the real content folder, so these tests also depend on the
        // catalogs and templates found there.
        content = std::make_unique<Content>(std::filesystem::path(CLACKRUN_SOURCE_DIR) / "content");
        Content::SetCurrent(content.get());
    }
    void TearDown() override {
        // The base goes first, so that anything it tears down can still reach the current content.
        // The pointer is cleared afterwards, before the content itself is freed with the fixture.
        PublisherTest::TearDown();
        Content::SetCurrent(nullptr);
    }
    // The boot services and a furnished world, whose handshake has been refused (no loader).
    WorldContext& World() {
        // Services come before the world because binding looks them up through their Ins()
        // accessors.
        Spawn<SaveSystem>("Boot", [](SceneObject& o) { AddPersistentServices(o); });
        SceneObject& root =
            Spawn<WorldContext>("world_01", [](SceneObject& o) { FurnishWorld(o, *o.GetComponent<WorldContext>()); });
        // Lets the world try its handshake and be refused. Tests can then call BindSystems
        // themselves, with no automatic binding in between.
        Step();
        return *root.GetComponent<WorldContext>();
    }
    std::unique_ptr<Content> content;
};

TEST_F(WorldContextTest, BindingHandsThePlayerToTheWorldsSpeedGainAndStagesAndUnbindingTakesThemBack) {
    WorldContext& world = World();
    ASSERT_TRUE(world.ValidateReferences());
    ASSERT_TRUE(world.BindSystems());
    EXPECT_TRUE(world.StageSystem()->IsInitialized());
    EXPECT_TRUE(world.BonusSpeedPointSystem()->IsInitialized());
    EXPECT_TRUE(world.SpeedGainSystem()->IsInitialized());
    // The reference is kept across unbinding: the reporter lives on the player, which stays, and
    // only its link to the speed gain system is taken away.
    PlayerMoveReporter& reporter = *world.Player()->MoveReporter();
    EXPECT_EQ(reporter.speedGainSystem.Get(), world.SpeedGainSystem());
    EXPECT_EQ(world.Player()->DamageReceiver()->stageSystem.Get(), world.StageSystem());
    EXPECT_TRUE(world.TrailVisual()->IsInitialized());
    EXPECT_EQ(world.levelUpFeedback->speedSystem.Get(), SpeedSystem::Ins());
    // Starts movement so that the IsMoving check after the exit means something: unbinding has to
    // stop a gain that is running.
    world.SpeedGainSystem()->SetMovingActive(true);

    world.PrepareForExit();
    world.UnbindSystems();  // destruction after exit: already unbound
    EXPECT_FALSE(world.IsBound());
    EXPECT_FALSE(world.StageSystem()->IsInitialized());
    EXPECT_FALSE(world.SpeedGainSystem()->IsInitialized());
    EXPECT_FALSE(world.SpeedGainSystem()->IsMoving());
    EXPECT_EQ(reporter.speedGainSystem.Get(), nullptr);
    EXPECT_EQ(world.Player()->DamageReceiver()->stageSystem.Get(), nullptr);
    EXPECT_FALSE(world.TrailVisual()->IsInitialized());
    EXPECT_EQ(world.levelUpFeedback->speedSystem.Get(), nullptr);
}

TEST_F(WorldContextTest, AFailedStageSystemStopsTheBindingAndTheCleanUpStillRuns) {
    WorldContext& world = World();
    // The world is complete at this point, so taking the catalog away makes the stage system's own
    // start fail, not the validation of references.
    world.StageSystem()->stageCatalog.Reset();
    LogCapture log;
    EXPECT_FALSE(world.BindSystems());
    EXPECT_FALSE(world.SpeedGainSystem()->IsInitialized());
    EXPECT_EQ(world.Player()->MoveReporter()->speedGainSystem.Get(), nullptr);
    // Clean-up has to work after a binding that stopped halfway, when several systems were never
    // initialized.
    world.UnbindSystems();
    EXPECT_FALSE(world.IsBound());
}

TEST_F(WorldContextTest, AMissingServiceOrCameraTargetBindsNothing) {
    struct Case {
        const char* missing;
        // A function and not a pointer, because each case builds new services and the lookup has
        // to be made again after destruction.
        std::function<Component*()> find;
    };
    for (const Case& c :
         std::vector<Case>{{"SpeedSystem", [] { return SpeedSystem::Ins(); }},
                           {"WinsSystem", [] { return WinsSystem::Ins(); }},
                           {"TrailSystem", [] { return TrailSystem::Ins(); }},
                           {"FreeGiftSystem", [] { return FreeGiftSystem::Ins(); }},
                           {"TPSCameraTarget", [] { return TPSCameraTarget::Ins(); }},
                           {"TeleportPresentationSystem", [] { return TeleportPresentationSystem::Ins(); }}}) {
        SCOPED_TRACE(c.missing);
        // Brings back whatever the previous case destroyed, so that exactly one piece is missing
        // each time.
        NewProcess();
        WorldContext& world = World();
        ASSERT_TRUE(c.find());
        SceneObject::Destroy(*c.find());
        // Destruction takes effect with the frame, so the accessor is checked for empty only after
        // this step.
        Step();
        ASSERT_FALSE(c.find());
        LogCapture log;
        EXPECT_FALSE(world.BindSystems());
        EXPECT_TRUE(log.Contains(
            "[WorldContext] Persistent services and current World camera/presentation systems are required.",
            LogLevel::Error));
        EXPECT_FALSE(world.IsBound());
        // The services are checked before the first system is touched, so a missing one leaves the
        // world as it was, with nothing to undo.
        EXPECT_FALSE(world.StageSystem()->IsInitialized());
        EXPECT_EQ(world.Player()->MoveReporter()->speedGainSystem.Get(), nullptr);
    }
}

TEST_F(WorldContextTest, ValidationNeedsEveryReferenceAndAnEntryStageOfTheWorldsCatalog) {
    WorldContext& world = World();
    LogCapture log;
    StageDefinition stranger;
    stranger.ID = "elsewhere";
    world.defaultEntryStage = &stranger;
    EXPECT_FALSE(world.ValidateReferences());
    EXPECT_TRUE(log.Contains("[WorldContext] Default Entry Point Stage must belong to this World StageCatalog.",
                             LogLevel::Error));
    // Puts back a stage from the world's own catalog, so the next failure comes from the missing
    // speed gain system alone.
    world.defaultEntryStage = world.StageSystem()->GetStageById("world_01_lobby");
    world.speedGainSystem.Reset();
    EXPECT_FALSE(world.ValidateReferences());
    EXPECT_TRUE(
        log.Contains("[WorldContext] Assign Player, Default Entry Point with Stage, World Systems, Trail "
                     "Particle Root/Camera and Presentation references.",
                     LogLevel::Error));
}

TEST_F(WorldContextTest, ATutorialNeedsItsArrowAndBindsAfterThePodiums) {
    WorldContext& world = World();
    SceneObject& guide = SceneObject::Create("Tutorial", &world.Owner().GetTransform());
    // A tutorial is optional, as the other tests bind without one. Once it is assigned, its flow
    // indicator becomes a required reference.
    world.starterTutorial = &guide.AddComponent<StarterTutorial>();
    {
        LogCapture log;
        EXPECT_FALSE(world.ValidateReferences());
        EXPECT_TRUE(
            log.Contains("[WorldContext] Assign Player, Default Entry Point with Stage, World Systems, Trail "
                         "Particle Root/Camera and Presentation references.",
                         LogLevel::Error));
    }
    world.starterTutorialFlowIndicator = &guide.AddComponent<WorldFlowIndicatorQZL>();
    ASSERT_TRUE(world.ValidateReferences());
    EXPECT_FALSE(world.BindSystems()) << "a tutorial with no steps fails the binding";
    // Undoes the steps that ran before the tutorial failed, so that the second attempt starts from
    // an unbound world.
    world.UnbindSystems();
    world.starterTutorial->BuildDefaultSteps();
    ASSERT_TRUE(world.BindSystems());
    EXPECT_TRUE(world.starterTutorial->IsRunning());
    EXPECT_EQ(world.starterTutorial->CurrentStepId(), "flow_to_treadmill");
    world.UnbindSystems();
    EXPECT_FALSE(world.starterTutorial->IsInitialized());
}

TEST_F(WorldContextTest, AWorldSceneOpenedWithoutTheLoaderIsIgnored) {
    LogCapture log;
    SceneObject& root = Spawn<WorldContext>("world_01");
    WorldContext& world = *root.GetComponent<WorldContext>();
    Step(3);
    EXPECT_TRUE(
        log.Contains("[WorldContext] Ignored unauthorized context from scene 'world_01'. Run from SplashScreen "
                     "and keep other World scenes unloaded.",
                     LogLevel::Warning));
    // Three frames produce one message in total: the refused world reports itself once and then
    // stays disabled.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(world.Enabled());
    EXPECT_FALSE(world.IsBound());
    EXPECT_FALSE(world.IsReady());
    EXPECT_FALSE(world.EnterWorld());
    EXPECT_EQ(world.WorldId(), "world_01");
}

TEST_F(WorldContextTest, BindingStopsAtTheFirstFailureAndUnbindingUndoesEveryStepInReverse) {
    // A bare context is enough, because the recorded steps ignore the world they are given.
    SceneObject& root = Spawn<WorldContext>("w");
    WorldContext& world = *root.GetComponent<WorldContext>();
    std::vector<std::string> calls;
    auto step = [&](std::string name, bool result) {
        return WorldBinding::Step{name,
                                  [&calls, name, result](WorldContext&) {
                                      calls.push_back("bind " + name);
                                      return result;
                                  },
                                  [&calls, name](WorldContext&) {
                                      calls.push_back("unbind " + name);
                                      // A failure while undoing must not stop the rest. "a" is
                                      // undone after "b" and still has to appear in the list, with
                                      // the error logged under the step's name.
                                      if (name == "b") throw std::runtime_error("half bound");
                                  }};
    };
    // Step "c" refuses, so "d" and the last step must not be bound. The last step has neither
    // callback, which both directions have to accept.
    WorldBinding binding({step("a", true), step("b", true), step("c", false), step("d", true),
                          WorldBinding::Step{"no result", nullptr, nullptr}});
    LogCapture log;
    EXPECT_FALSE(binding.Bind(world));
    EXPECT_EQ(calls, (std::vector<std::string>{"bind a", "bind b", "bind c"}));
    calls.clear();
    binding.Unbind(world);
    // Undoing covers the whole list and not just what was bound: "d" is unbound although it never
    // ran. An unbind callback therefore has to cope with a step that was not bound.
    EXPECT_EQ(calls, (std::vector<std::string>{"unbind d", "unbind c", "unbind b", "unbind a"}));
    EXPECT_TRUE(log.Contains("[WorldContext] Unbinding 'b' failed: half bound", LogLevel::Error));

    // A step without a bind callback counts as passed.
    WorldBinding passing({step("a", true), WorldBinding::Step{"always", nullptr, nullptr}});
    EXPECT_TRUE(passing.Bind(world));
}

}  // namespace clackrun::testing
