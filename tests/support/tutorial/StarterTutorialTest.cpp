/*
 * Drives a StarterTutorial frame by frame in a small world built in code, and checks which step it
 * stands on, what it writes to the save and whether its arrow is drawn. A test hands its step list
 * to Start, then acts through the systems the tutorial was bound to: signals, Wins, stages, bonus
 * tiers and the player's position. The tutorial reacts during Step or StepSeconds, so acting,
 * stepping and expecting must keep that order. Tests that cover a restart call NewProcess and then
 * Start again, so that a second tutorial reads what was saved.
 */
#include "support/tutorial/StarterTutorial.h"

#include <gtest/gtest.h>

#include "../../gameplay/GameplayFixture.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/speed/BonusSpeedPointConfig.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/stage/StageDefinition.h"
#include "gameplay/stage/StageSystem.h"
#include "player/PlayerController.h"
#include "support/tutorial/TutorialSignalSystem.h"
#include "support/tutorial/WorldFlowIndicatorQZL.h"

namespace clackrun::testing {
namespace {

using TStep = StarterTutorial::TutorialStep;
using Mode = StarterTutorial::StepCompleteMode;

// A world of the first catalog's stages, tiers of 0, 3 and 15 Wins, a bare
// player, the arrow, a target 10 m east and the tutorial under test.
class StarterTutorialTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // Content must be current and the shader root set before Start, which loads the speed
        // config and the stage catalog and creates the arrow.
        content = std::make_unique<Content>(std::filesystem::path(CLACKRUN_SOURCE_DIR) / "content");
        Content::SetCurrent(content.get());
        Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
        // The third field is the cost in Wins, kept as text. The gate test relies on tier_03
        // costing 15 and reaches it as 14 plus 1.
        tiers.entries = {{"tier_01", "+1", "0", "1"}, {"tier_02", "+2", "3", "2"}, {"tier_03", "+3", "15", "3"}};
        // The event is static and outlives the fixture, and the handler captures this. TearDown
        // therefore has to remove it by the returned id, or a later test would call into a
        // destroyed object.
        changed = StarterTutorial::CompletedChanged.Add([this] { ++completedChanges; });
    }
    void TearDown() override {
        StarterTutorial::CompletedChanged.Remove(changed);
        // The time scale is global. Resetting it here also covers a test that left early on a
        // failed ASSERT while time was stopped.
        Time::SetScale(1);
        // The base tears down while the content is still the current one; only then is the pointer
        // to it cleared.
        GameplayTest::TearDown();
        Content::SetCurrent(nullptr);
    }
    // Builds the world and binds the tutorial over the given steps.
    bool Start(std::vector<TStep> list, bool autoStart = true) {
        // The services are spawned before anything asks for them through Ins(), as the Initialize
        // calls at the end do.
        Spawn<SaveSystem, WinsSystem>("Services", [&](SceneObject& o) {
            o.AddComponent<SpeedSystem>().config = content->Load<SpeedConfig>("Data/SpeedConfig");
        });
        SceneObject& world = Spawn<StageSystem>("World", [&](SceneObject& root) {
            root.GetComponent<StageSystem>()->stageCatalog =
                content->Load<StageCatalog>("Data/Stages/World01StageCatalog");
            root.AddComponent<BonusSpeedPointSystem>().speedPointConfig = tiers;
            player = &SceneObject::Create("Player", &root.GetTransform()).AddComponent<PlayerController>();
            arrow = &SceneObject::Create("Arrow", &root.GetTransform()).AddComponent<WorldFlowIndicatorQZL>();
            target = &SceneObject::Create("Target", &root.GetTransform()).GetTransform();
            target->SetPosition({10, 0, 0});
            // The steps are moved in before target is known to the caller. A test that needs the
            // target in a step sets it afterwards on tutorial->steps[i]; changing its own local
            // step would have no effect.
            tutorial = &SceneObject::Create("Tutorial", &root.GetTransform()).AddComponent<StarterTutorial>();
            tutorial->steps = std::move(list);
            tutorial->autoStart = autoStart;
        });
        stages = world.GetComponent<StageSystem>();
        bonus = world.GetComponent<BonusSpeedPointSystem>();
        // Stage and bonus systems are initialised before the tutorial is bound to them. EXPECT is
        // used because ASSERT needs a function that returns void, and this one returns the
        // tutorial's own result for the caller to check.
        EXPECT_TRUE(stages->Initialize("world_01", SaveSystem::Ins()));
        EXPECT_TRUE(bonus->Initialize(WinsSystem::Ins(), SaveSystem::Ins()));
        return tutorial->Initialize(SaveSystem::Ins(), player, stages, WinsSystem::Ins(), SpeedSystem::Ins(), bonus,
                                    arrow);
    }
    static TStep Signal(const char* id, const char* signal) {
        TStep s(id);
        s.CompleteBySignal(signal);
        return s;
    }
    // Such a step needs no outside event, so it shows whether the tutorial is running at all: it
    // completes as soon as it is processed.
    static TStep Always(const char* id) {
        TStep s(id);
        s.completeMode = Mode::Always;
        return s;
    }
    // Goes through Stored() and not through SaveSystem's live Data(), so expectations on it
    // concern what was written. It returns a copy, which has to be fetched again after each
    // change.
    TutorialSaveDataQZL Saved() { return Stored().tutorial; }
    bool ArrowDrawn() const { return arrow->meshRenderer && arrow->meshRenderer->Enabled(); }

    std::unique_ptr<Content> content;
    BonusSpeedPointConfig tiers;
    // These point at components and objects the scene owns. They are null until Start runs, and a
    // second Start after NewProcess replaces them all.
    PlayerController* player = nullptr;
    WorldFlowIndicatorQZL* arrow = nullptr;
    Transform* target = nullptr;
    StarterTutorial* tutorial = nullptr;
    StageSystem* stages = nullptr;
    BonusSpeedPointSystem* bonus = nullptr;
    uint64_t changed = 0;
    // Counts each raise of CompletedChanged, so a reset of a finished tutorial adds to it as well
    // as a completion.
    int completedChanges = 0;
};

// Ids are compared after trimming and without regard to case, so " FLOW_B " resumes at index 1,
// while the unknown "gone" falls back to index 0. A finished mark wins over a step id: "flow_b"
// together with "COMPLETED" gives 3, not 1.
TEST_F(StarterTutorialTest, SavedProgressIsReadFromEitherIdAndAFinishedGuideIsRewrittenAsCompleted) {
    struct Case {
        const char* stepId;
        const char* basicPathState;
        bool guide;
        int expectedIndex;  // 3: finished
    };
    const Case cases[] = {
        {"flow_b", "COMPLETED", false, 3}, {"", "", true, 3},      {" FLOW_B ", "", false, 1},
        {"", "flow_c", false, 2},          {"gone", "", false, 0}, {"Completed", "", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stepId) + "|" + c.basicPathState);
        // Each case starts as a new process, and the save is stored before Start because the
        // tutorial reads its progress while it is being initialised.
        NewProcess();
        SaveData data;
        data.tutorial.starterTutorialStepId = c.stepId;
        data.tutorial.basicPathState = c.basicPathState;
        if (c.guide) data.tutorial.completedGuideIds = {"basic_path_tutorial"};
        StoreSave(data);
        ASSERT_TRUE(Start({Signal("flow_a", "a"), Signal("flow_b", "b"), Signal("flow_c", "c")}));
        EXPECT_EQ(tutorial->CurrentStepIndex(), c.expectedIndex);
        // There are three steps, so index 3 lies past the last one and the tutorial is no longer
        // running.
        EXPECT_EQ(tutorial->IsRunning(), c.expectedIndex < 3);
        // One side must be a std::string, since comparing two char pointers would compare
        // addresses and not the text.
        if (c.basicPathState == std::string("COMPLETED") || c.guide) {
            EXPECT_TRUE(tutorial->Completed());
            EXPECT_EQ(SaveSystem::Ins()->Data().tutorial.starterTutorialStepId, "completed");
            EXPECT_TRUE(SaveSystem::Ins()->Data().tutorial.starterTutorialCompleted);
        }
    }
    EXPECT_EQ(completedChanges, 0);  // loading a finished tutorial is not completing it
}

TEST_F(StarterTutorialTest, MissingReferencesOrNoStepsFailTheBinding) {
    // Start builds the whole world and fails only in its last call, so the tutorial and the
    // systems exist for the expectations that follow.
    EXPECT_FALSE(Start({}));
    EXPECT_FALSE(tutorial->IsInitialized());
    EXPECT_FALSE(
        tutorial->Initialize(SaveSystem::Ins(), player, stages, WinsSystem::Ins(), SpeedSystem::Ins(), bonus, nullptr));
}

TEST_F(StarterTutorialTest, SignalsCountOnlyDuringTheirStepAndOnlyFromThePlayerOrNobody) {
    ASSERT_TRUE(Start({Signal("first", "a"), Signal("second", "b")}));
    SceneObject& bot = SceneObject::Create("Bot");
    TutorialSignalSystem::Report("b");  // before the second step: forgotten at its entry
    TutorialSignalSystem::Report("a", &bot);
    // Two frames give a wrongly accepted bot signal time to show as an advance.
    Step(2);
    EXPECT_EQ(tutorial->CurrentStepId(), "first");
    TutorialSignalSystem::Report(" A ", &player->Owner());
    Step();
    EXPECT_EQ(tutorial->CurrentStepId(), "second");
    EXPECT_EQ(Saved().starterTutorialStepId, "second");  // each advance is written at once
    // The "b" reported during the first step must not carry over, however many frames the second
    // step waits.
    Step(3);
    EXPECT_EQ(tutorial->CurrentStepId(), "second");
    // No actor is passed here, and a report from nobody counts like one from the player.
    TutorialSignalSystem::Report("b");
    Step();
    EXPECT_TRUE(tutorial->Completed());
}

TEST_F(StarterTutorialTest, ATierStepWaitsForItsGateAndForItsPodiumSignalEvenWhenTheTierIsAlreadyChosen) {
    TStep gated("gated");
    gated.SetStartTier("tier_03", "15");
    gated.CompleteByTier("tier_03");
    TStep again("again");
    again.CompleteByTier("tier_03");
    ASSERT_TRUE(Start({gated, again}));
    // Start received a copy of gated, so the flow is set on the tutorial's own step.
    tutorial->steps[0].SetFlow(target, false);
    // 14 is one short of the 15 Wins the gate asks for.
    WinsSystem::Ins()->AddWins(14.0);
    TutorialSignalSystem::Report(TutorialSignalSystem::GainTierSignal("tier_03"));  // collected behind the gate
    // Hidden every frame, each call fading from where the last one left it.
    StepSeconds(1.5);
    EXPECT_FALSE(ArrowDrawn());  // the gate is closed: no arrow, no completion
    EXPECT_EQ(tutorial->CurrentStepId(), "gated");
    // 14 + 1 = 15 opens the gate and is also enough for the tier, which has to be chosen before
    // the next frame.
    WinsSystem::Ins()->AddWins(1.0);
    ASSERT_TRUE(bonus->TrySelectTier("tier_03"));
    Step();
    EXPECT_EQ(tutorial->CurrentStepId(), "again");

    // The tier is the chosen one already; only this step's own podium signal completes it.
    SceneObject& bot = SceneObject::Create("Bot");
    // The bot's signal has the right id but the wrong actor, so the step must stay.
    TutorialSignalSystem::Report("gain_tier_selected:tier_03", &bot);
    Step(2);
    EXPECT_EQ(tutorial->CurrentStepId(), "again");
    // The tier part of the id is matched without regard to case too.
    TutorialSignalSystem::Report("gain_tier_selected:Tier_03", &player->Owner());
    Step();
    EXPECT_TRUE(tutorial->Completed());
}

TEST_F(StarterTutorialTest, EachModeCompletesOnItsOwnCondition) {
    TStep wins("wins");
    // This step needs both 5 Wins and the signal "claimed"; either one alone leaves it waiting.
    wins.CompleteByWins("5", "claimed");
    wins.grantWins = true;
    // The amount is read despite the blanks around it: 5 Wins earned plus 20 granted make the 25
    // expected below.
    wins.winsToGrant = " 20 ";
    TStep stage("stage");
    stage.CompleteByStage(1);
    TStep reach("reach");
    reach.completeMode = Mode::ReachTarget;
    reach.reachRadius = 2;
    // With the target at x = 10 and a radius of 2, the step completes from x = 8. The player's z
    // of 30 would rule that out if the full distance counted.
    reach.reachMode = StarterTutorial::ReachCheckMode::XAxisOnly;
    ASSERT_TRUE(Start({wins, stage, reach}));
    tutorial->steps[2].reachTarget = target;

    WinsSystem::Ins()->AddWins(5.0);
    Step(2);
    EXPECT_EQ(tutorial->CurrentStepId(), "wins") << "the required signal is missing";
    TutorialSignalSystem::Report("claimed");
    Step();
    EXPECT_EQ(tutorial->CurrentStepId(), "stage");
    // Two ordered comparisons together state that the balance is exactly 25.
    EXPECT_TRUE(WinsSystem::Ins()->CurrentWins() >= BigNumber(25.0) &&
                WinsSystem::Ins()->CurrentWins() <= BigNumber(25.0));  // granted on completion

    // The stage has to match exactly; standing on a later one does not complete the step.
    stages->SetPlayerAtStage(2, false);
    Step(2);
    EXPECT_EQ(tutorial->CurrentStepId(), "stage") << "stage 2 is not stage 1";
    stages->SetPlayerAtStage(1, false);
    Step();
    EXPECT_EQ(tutorial->CurrentStepId(), "reach");

    // 10 - 7.9 = 2.1, just outside the radius.
    player->GetTransform().SetPosition({7.9f, 0, 30});
    Step(2);
    EXPECT_EQ(tutorial->CurrentStepId(), "reach");
    player->GetTransform().SetPosition({8, 0, 30});  // exactly the radius away along x
    Step();
    EXPECT_TRUE(tutorial->Completed());
}

TEST_F(StarterTutorialTest, DisabledStepsAreSkippedOneAFrameAndTheSkipIsSaved) {
    TStep off = Always("off");
    // The mode is Always, so only the disabled flag tells this step from one that completes by
    // itself.
    off.enabled = false;
    TStep off2 = off;
    off2.stepId = "off2";
    ASSERT_TRUE(Start({off, off2, Signal("on", "go")}));
    // One frame leaves only the first disabled step; the second one takes a frame of its own.
    Step();
    EXPECT_EQ(tutorial->CurrentStepId(), "off2");
    EXPECT_EQ(Saved().starterTutorialStepId, "off2");
    Step();
    EXPECT_EQ(tutorial->CurrentStepId(), "on");
    EXPECT_EQ(Saved().basicPathState, "on");
}

TEST_F(StarterTutorialTest, ADelayCountsScaledGameTime) {
    TStep wait("wait");
    wait.CompleteByDelay(1);
    ASSERT_TRUE(Start({wait}));
    Time::SetScale(0);
    // Three seconds of frames at scale 0 must add nothing to the one-second delay.
    StepSeconds(3);
    EXPECT_FALSE(tutorial->Completed());
    Time::SetScale(1);
    // 0.9 s stays short of the delay, and 0.2 s more brings 1.1 s. The margins keep the result
    // clear of frame rounding.
    StepSeconds(0.9);
    EXPECT_FALSE(tutorial->Completed());
    StepSeconds(0.2);
    EXPECT_TRUE(tutorial->Completed());
}

TEST_F(StarterTutorialTest, TheArrowIsLaidAgainOnlyPastTheThresholdAndHiddenNearTheTarget) {
    ASSERT_TRUE(Start({TStep("go")}));
    tutorial->steps[0].SetFlow(target, false);
    Step();
    Transform& laid = arrow->GetTransform();
    // The arrow lies midway between the player at 0 and the target at 10.
    EXPECT_NEAR(laid.Position().x, 5, 1e-4);
    EXPECT_NEAR(laid.Position().y, 0.05f, 1e-4);  // the target's height and the offset
    StepSeconds(0.3);
    EXPECT_TRUE(ArrowDrawn());

    // Laying it again would move the middle to 5.02, well outside the tolerance, so an unchanged 5
    // proves that the move was ignored.
    player->GetTransform().SetPosition({0.04f, 0, 0});
    Step();
    EXPECT_NEAR(laid.Position().x, 5, 1e-4) << "moved by less than the threshold";
    player->GetTransform().SetPosition({1, 0, 0});
    Step();
    // (1 + 10) / 2 = 5.5, and the length is 10 - 1 = 9.
    EXPECT_NEAR(laid.Position().x, 5.5f, 1e-4);
    EXPECT_NEAR(arrow->AreaLength(), 9, 1e-4);

    // The player is 3 m above the target but only 0.03 m from it on the ground, so height must not
    // count in the distance.
    player->GetTransform().SetPosition({9.97f, 3, 0});  // on the target, seen from above
    StepSeconds(1.5);
    EXPECT_FALSE(ArrowDrawn());
    player->GetTransform().SetPosition({1, 0, 0});  // hidden forgot the last ends: laid afresh
    StepSeconds(0.3);
    EXPECT_TRUE(ArrowDrawn());
    EXPECT_NEAR(laid.Position().x, 5.5f, 1e-4);
}

TEST_F(StarterTutorialTest, CompletionIsAnnouncedOnceAndAResetStartsAgainAcrossARestart) {
    ASSERT_TRUE(Start({Always("only")}));
    // The extra frames after the completion must not announce it again.
    Step(3);
    EXPECT_TRUE(tutorial->Completed());
    EXPECT_EQ(completedChanges, 1);
    TutorialSaveDataQZL saved = Saved();
    EXPECT_TRUE(saved.starterTutorialCompleted);
    EXPECT_EQ(saved.starterTutorialStepId, "completed");
    EXPECT_EQ(saved.basicPathState, "completed");
    EXPECT_EQ(saved.completedGuideIds, std::vector<std::string>{"basic_path_tutorial"});

    tutorial->ResetProgress();
    // The reset turns completed back to not completed, which raises the event a second time.
    EXPECT_EQ(completedChanges, 2);
    EXPECT_TRUE(tutorial->IsRunning());
    saved = Saved();
    EXPECT_FALSE(saved.starterTutorialCompleted);
    EXPECT_EQ(saved.starterTutorialStepId, "only");
    EXPECT_TRUE(saved.completedGuideIds.empty()) << "the guide id would finish it again at the next load";

    NewProcess();
    // The step keeps the saved id "only" but now waits for a signal that nobody sends, so a
    // completion here could come only from the save.
    ASSERT_TRUE(Start({Signal("only", "never")}));
    EXPECT_FALSE(tutorial->Completed());
    EXPECT_TRUE(tutorial->IsRunning());
}

TEST_F(StarterTutorialTest, WithoutAutoStartOrAfterShutdownNothingRuns) {
    // An Always step would complete at once if the tutorial ran, so staying incomplete proves that
    // it did not start.
    ASSERT_TRUE(Start({Always("only")}, false));
    Step(2);
    EXPECT_FALSE(tutorial->Completed());
    tutorial->Shutdown();
    EXPECT_FALSE(tutorial->IsInitialized());
    TutorialSignalSystem::Report("anything");  // no handler left behind
    Step(2);
    EXPECT_EQ(completedChanges, 0);
}

TEST_F(StarterTutorialTest, TheDefaultListHasTheSevenStepsInOrder) {
    ASSERT_TRUE(Start({Always("x")}));
    // Set before the list is built, because BuildDefaultSteps hands the target to the first step.
    tutorial->treadmillTarget = target;
    tutorial->BuildDefaultSteps();
    const auto& s = tutorial->steps;
    // Seven and not eight: the built list replaces the one given to Start.
    ASSERT_EQ(s.size(), 7u);
    const char* ids[] = {"flow_to_treadmill",   "wait_after_treadmill", "flow_to_stage_1_entrance",
                         "flow_to_first_win",   "flow_to_gain_tier_02", "flow_to_gain_tier_03",
                         "flow_to_gain_tier_04"};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(s[i].StepId(), ids[i]);
    EXPECT_EQ(s[0].flowTarget.Get(), target);
    EXPECT_EQ(s[0].SignalId(), "treadmill_used");
    EXPECT_TRUE(s[1].hideFlow);
    EXPECT_EQ(s[1].DelaySeconds(), 3);
    EXPECT_EQ(s[2].completeMode, Mode::StageIndexReached);
    EXPECT_EQ(s[3].SignalId(), "wins_podium_claimed");
    EXPECT_EQ(s[4].RequiredSignalId(), "gain_tier_selected:tier_02");
    // The tier_02 step has no gate, while those for tier_03 and tier_04 wait for 15 and 100 Wins.
    EXPECT_EQ(s[4].StartWhenTierReadyId(), "");
    EXPECT_EQ(s[5].StartFallbackWins(), "15");
    EXPECT_EQ(s[6].StartWhenTierReadyId(), "tier_04");
    EXPECT_EQ(s[6].StartFallbackWins(), "100");
    EXPECT_EQ(s[6].RequiredTierId(), "tier_04");
}

}  // namespace
}  // namespace clackrun::testing
