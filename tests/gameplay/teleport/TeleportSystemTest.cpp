/*
 * Sends the player of a bound world to stages and entry points, and checks where they land, which
 * events come out and what state is left behind. Without the blink a teleport runs to its end
 * inside the call, so results are read straight after it. With the blink the call returns while
 * the screen is black, and the tests step the scene to the reveal and then to the completion. Both
 * events go into one list, which also proves their order.
 */
#include "gameplay/teleport/TeleportSystem.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "TeleportFixture.h"
#include "gameplay/teleport/TeleportPoint.h"
#include "gameplay/teleport/TeleportPointRegistry.h"
#include "gameplay/trail/TrailVfxController.h"
#include "gameplay/trail/TrailVisual.h"

namespace clackrun::testing {
namespace {

glm::vec3 PlayerAt(WorldContext& world) {
    return world.Player()->GetTransform().Position();
}

TEST_F(TeleportTest, WithoutABlinkBothEventsComeInsideTheCallAndTheEntryCountsAsHome) {
    WorldContext& world = World(false);
    TeleportSystem& teleports = *world.TeleportSystem();
    // No step is made before the checks below, so the move, both events and the end of the
    // player's relocation must all happen inside this call.
    EXPECT_TRUE(teleports.TeleportToStage(1, TeleportReason::Recovery));
    EXPECT_EQ(events, (std::vector<std::string>{"reveal:Recovery", "done:Recovery"}));
    EXPECT_NEAR(PlayerAt(world).z, 25, 0.01f);
    EXPECT_FALSE(teleports.IsTeleporting());
    EXPECT_FALSE(world.Player()->IsRelocating());

    events.clear();
    EXPECT_TRUE(teleports.TeleportToPoint(teleports.DefaultEntryPoint(), TeleportReason::StageSelection));
    // Stage 0 shares its spot with the default entry, yet its events carry no home suffix: the
    // kind of request sets the flag, not the place. Asking for the entry point itself, one line
    // up, does set it.
    EXPECT_TRUE(teleports.TeleportToStage(world.StageSystem()->GetStageByIndex(0), TeleportReason::Recovery));
    EXPECT_TRUE(teleports.TeleportToDefault(TeleportReason::WinsClaim));
    EXPECT_EQ(events,
              (std::vector<std::string>{"reveal:StageSelection:home", "done:StageSelection:home", "reveal:Recovery",
                                        "done:Recovery", "reveal:WinsClaim:home", "done:WinsClaim:home"}))
        << "a stage jump is never a default spawn, even to the entry's point";
}

TEST_F(TeleportTest, AStageWithoutADestinationIsRefusedWithTheReasonNamed) {
    WorldContext& world = World(false);
    LogCapture log;
    EXPECT_FALSE(world.TeleportSystem()->TeleportToStage(7, TeleportReason::Recovery));
    EXPECT_TRUE(log.Contains("[TeleportSystem] Missing destination for reason Recovery.", LogLevel::Error));
    EXPECT_TRUE(events.empty());
}

TEST_F(TeleportTest, WithoutItsEntryRegistryOrTrailVisualTheSystemSwitchesOff) {
    LogCapture log;
    // The point and the registry are assigned and the trail visual stays null, so one missing
    // reference is enough to disable the component. The log capture opens first, to catch an error
    // from the spawn or the step.
    SceneObject& lone = Spawn<TeleportPoint, TeleportPointRegistry, TeleportSystem>("Lone", [](SceneObject& o) {
        TeleportSystem& teleports = *o.GetComponent<TeleportSystem>();
        teleports.defaultEntryPoint = o.GetComponent<TeleportPoint>();
        teleports.teleportPointRegistry = o.GetComponent<TeleportPointRegistry>();
    });
    Step();
    EXPECT_FALSE(lone.GetComponent<TeleportSystem>()->Enabled());
    EXPECT_TRUE(log.Contains("[TeleportSystem] Assign Default Entry Point, Teleport Point Registry and Trail Visual.",
                             LogLevel::Error));
}

TEST_F(TeleportTest, TheLandingFacingFollowsThePointOrKeepsThePlayersOrIsTheIdentity) {
    WorldContext& world = World(false);
    TeleportSystem& teleports = *world.TeleportSystem();
    TeleportPoint& point = *teleports.GetTeleportPointRegistry()->GetStageTeleportPoint(1);
    point.GetTransform().SetEulerAngles({0, 90, 0});
    glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    struct Case {
        bool useRotation, keep;
        glm::quat expected;
    } cases[] = {
        {true, true, point.Rotation()},
        {false, true, turned},
        {false, false, glm::quat(1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        // The teleport before may have turned the player, so each case starts again from the same
        // facing.
        world.Player()->GetTransform().SetRotation(turned);
        point.useRotation = c.useRotation;
        teleports.keepCurrentRotationWhenPointDoesNotUseRotation = c.keep;
        ASSERT_TRUE(teleports.TeleportToStage(1, TeleportReason::StageSelection));
        glm::quat got = world.Player()->GetTransform().Rotation();
        // A quaternion and its negation are the same rotation, hence the absolute value. A wrong
        // facing falls far outside the tolerance: 45 degrees against 90, or against the identity,
        // gives cos(22.5 degrees), about 0.924.
        EXPECT_NEAR(std::abs(glm::dot(got, c.expected)), 1, 1e-4f) << c.useRotation << c.keep;
    }
}

TEST_F(TeleportTest, TheBlinkHoldsTheTeleportOpenAndRefusesASecondUntilItEnds) {
    WorldContext& world = World();
    TeleportSystem& teleports = *world.TeleportSystem();
    ASSERT_TRUE(teleports.TeleportToStage(1, TeleportReason::StageSelection));
    EXPECT_NEAR(Blink()->Alpha(), 1, 1e-6f) << "black at once";
    EXPECT_TRUE(teleports.IsTeleporting());
    EXPECT_TRUE(events.empty());
    // The second request is refused and not queued: no WinsClaim event turns up in the checks that
    // follow.
    EXPECT_FALSE(teleports.TeleportToDefault(TeleportReason::WinsClaim));
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }, 2));
    EXPECT_EQ(events, std::vector<std::string>{"reveal:StageSelection"});
    EXPECT_TRUE(teleports.IsTeleporting());
    ASSERT_TRUE(StepUntil([&] { return !teleports.IsTeleporting(); }, 2));
    EXPECT_EQ(events.back(), "done:StageSelection");
    EXPECT_EQ(Blink()->Alpha(), 0);
    EXPECT_NEAR(PlayerAt(world).z, 25, 0.01f);

    // A listener of the completion may start the next teleport at once.
    events.clear();
    // The listener also hears the completion of the teleport it starts, so this flag stops an
    // endless chain. With the blink on, the inner call returns before its own completion, and the
    // flag is set by then.
    bool chained = false;
    teleports.TeleportCompleted.Add([&](const TeleportResult&) {
        if (!chained) chained = teleports.TeleportToDefault(TeleportReason::Recovery);
    });
    ASSERT_TRUE(teleports.TeleportToDefault(TeleportReason::StageSelection));
    ASSERT_TRUE(StepUntil([&] { return events.size() == 4; }, 4));
    EXPECT_TRUE(chained);
}

TEST_F(TeleportTest, ShuttingDownDuringTheBlinkFinishesThePlayersMoveAndSilencesTheRest) {
    WorldContext& world = World();
    TeleportSystem& teleports = *world.TeleportSystem();
    ASSERT_TRUE(teleports.TeleportToStage(1, TeleportReason::StageSelection));
    ASSERT_TRUE(world.Player()->IsRelocating());
    // Unbinding shuts the teleport system down while the blink is under way. The player's
    // relocation must be closed here, because the blink will no longer do it.
    world.UnbindSystems();
    EXPECT_FALSE(world.Player()->IsRelocating());
    EXPECT_FALSE(teleports.IsTeleporting());
    EXPECT_FALSE(teleports.IsInitialized());
    EXPECT_EQ(Blink()->Alpha(), 0) << "not left black";
    StepSeconds(1);
    EXPECT_TRUE(events.empty()) << "the blink's callbacks do nothing after the shutdown";
    EXPECT_FALSE(teleports.TeleportToDefault(TeleportReason::WinsClaim));
}

TEST_F(TeleportTest, AnOverlayThatGoesAwayMidBlinkStillEndsTheTeleport) {
    WorldContext& world = World();
    TeleportSystem& teleports = *world.TeleportSystem();
    ASSERT_TRUE(teleports.TeleportToStage(1, TeleportReason::StageSelection));
    // Both events are expected without a step, so switching the overlay off must itself finish the
    // teleport; otherwise the player would stay in relocation with no fade left to end it.
    Blink()->Owner().SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"reveal:StageSelection", "done:StageSelection"}));
    EXPECT_FALSE(world.Player()->IsRelocating());

    // Hidden before the start: the overlay cannot fade, so the end comes at once.
    events.clear();
    SceneObject& parent = SceneObject::Create("HiddenHud");
    parent.SetActive(false);
    Blink()->Owner().GetTransform().SetParent(&parent.GetTransform());
    ASSERT_TRUE(teleports.TeleportToDefault(TeleportReason::WinsClaim));
    EXPECT_EQ(events, (std::vector<std::string>{"reveal:WinsClaim:home", "done:WinsClaim:home"}));
}

TEST_F(TeleportTest, TheRegistryListsOneVisibleEntryPerStageInStageOrder) {
    WorldContext& world = World(false);
    TeleportPointRegistry& registry = *world.TeleportSystem()->GetTeleportPointRegistry();
    std::vector<StageTeleportEntry> entries = registry.stageEntries;  // lobby, stage 1
    StageTeleportEntry hidden = entries[0];
    hidden.visibleInGui = false;
    StageTeleportEntry legacyOnly;
    legacyOnly.legacyStage = entries[1].Stage();
    // Stage 1 comes first, then the lobby twice, then stage 1 again through its legacy field. Two
    // visible rows are expected, so the repeat of stage 1 is dropped and the rows are sorted by
    // stage index, not by list order.
    registry.stageEntries = {entries[1], hidden, entries[0], legacyOnly};
    // Index 2 is the visible lobby entry; the cost of 9 tells it from the hidden copy.
    registry.stageEntries[2].winsCost = 9;
    registry.Rebuild();
    std::vector<const StageTeleportEntry*> visible;
    registry.GetVisibleEntries(&visible);
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0]->StageIndex(), 0);
    EXPECT_EQ(visible[0]->WinsCost(), 9) << "the hidden first entry of the lobby is skipped for the screen";
    EXPECT_EQ(visible[1]->StageIndex(), 1);
    EXPECT_EQ(registry.GetEntry(world.StageSystem()->GetStageByIndex(0))->VisibleInGui(), false)
        << "but it is still the lobby's destination: the first entry of a stage wins";
    EXPECT_EQ(registry.GetEntry(-3)->StageIndex(), 0);
}

TEST_F(TeleportTest, TheTrailIsHiddenForTheJumpAndShownAgainAtTheReveal) {
    WorldContext& world = World();
    TrailVisual& trail = *world.TrailVisual();
    trail.SetTrailVisual(content->Load<SceneObject>("templates/trails/TrailStardust"));
    // The same object is watched throughout: the trail is hidden and shown again, not rebuilt.
    SceneObject* effect = trail.CurrentTrailVisual();
    ASSERT_NE(effect, nullptr);
    TeleportSystem& teleports = *world.TeleportSystem();
    ASSERT_TRUE(teleports.TeleportToStage(1, TeleportReason::StageSelection));
    EXPECT_FALSE(effect->ActiveSelf()) << "hidden while the screen is black";
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }, 2));
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_TRUE(trail.CurrentController()->IsActiveTrail());

    // Cut off mid-jump, the trail is still given back.
    ASSERT_TRUE(StepUntil([&] { return !teleports.IsTeleporting(); }, 2));
    ASSERT_TRUE(teleports.TeleportToDefault(TeleportReason::WinsClaim));
    // No step separates this from the start of the jump, so the shutdown itself has to show the
    // trail.
    teleports.Shutdown();
    EXPECT_TRUE(effect->ActiveSelf());
}

}  // namespace
}  // namespace clackrun::testing
