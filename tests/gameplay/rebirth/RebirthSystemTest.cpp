/*
 * Runs RebirthSystem together with the save, speed, multiplier, teleport and analytics services it
 * touches. Start writes a save, spawns the services, creates a world and attaches the recorders
 * last, so the journal begins with the test's own actions. The tests then compare the journal, the
 * fixture's teleport events and the resulting level, multiplier and stored count. Together they
 * cover earned and skipped rebirths, refusals, milestone rewards and authored listeners.
 */
#include "gameplay/rebirth/RebirthSystem.h"

#include <gtest/gtest.h>

#include "../teleport/TeleportFixture.h"
#include "publisher/analytics/FirebaseLogger.h"
#include "publisher/remote_config/RemoteConfigManager.h"
#include "services/analytics/LocalAnalyticsService.h"

namespace clackrun::testing {
namespace {

// A bound world with the shipped rebirth ladder; the rebirth's events are
// recorded as "count <n>", "performed", "failed" and "status <count>".
class RebirthSystemTest : public TeleportTest {
protected:
    RebirthSystem& Start(bool blink = false, int savedCount = 0) {
        SaveData saved;
        saved.rebirth.rebirthCount = savedCount;
        // The save has to be in the preferences before the services are spawned, since the count
        // is loaded from there.
        prefs->SetString("QZL.Save.Primary", saved.ToJson());
        Spawn<RemoteConfigManager, FirebaseLogger, RebirthSystem>("Services", [this](SceneObject& o) {
            o.GetComponent<RebirthSystem>()->config = content->Load<RebirthConfig>("Data/RebirthConfig");
        });
        services->Analytics().sent.Add([this](const AnalyticsEventRecord& e) {
            // Other analytics events pass by unrecorded, so the list can be checked by its size.
            if (e.name == "player_rebirth") rebirths.push_back(e);
        });
        world = &World(blink);
        RebirthSystem& rebirth = *RebirthSystem::Ins();
        rebirth.OnRebirthCountChanged.Add([this](int n) { journal.push_back("count " + std::to_string(n)); });
        rebirth.OnRebirthPerformed.Add([this] { journal.push_back("performed"); });
        rebirth.OnRebirthFailed.Add([this] { journal.push_back("failed"); });
        rebirth.OnStatusChanged.Add(
            [this](const RebirthStatus& s) { journal.push_back("status " + std::to_string(s.RebirthCount())); });
        // Drops what creating the world recorded; later entries belong to the test.
        events.clear();
        return rebirth;
    }
    float Multiplier() { return MultiplierSystem::Ins()->GetMultiplier("rebirth"); }
    // Parses the stored text again, so a test sees what was written and not what the system holds
    // in memory.
    SaveData Stored() {
        SaveData out;
        std::string error;
        EXPECT_TRUE(SaveData::FromJson(prefs->GetString("QZL.Save.Primary"), out, error)) << error;
        return out;
    }

    WorldContext* world = nullptr;
    std::vector<std::string> journal;
    std::vector<AnalyticsEventRecord> rebirths;
};

TEST_F(RebirthSystemTest, ShortOfTheLevelNothingHappens) {
    RebirthSystem& rebirth = Start();
    // One level short of the 15 that the first milestone asks for.
    SpeedSystem::Ins()->SetLevel(14);
    RebirthStatus status = rebirth.CurrentStatus();
    EXPECT_FALSE(status.CanRebirth());
    EXPECT_EQ(status.RequiredLevel(), 15);
    EXPECT_FLOAT_EQ(status.Progress01(), 14.0f / 15.0f);
    EXPECT_EQ(status.CurrentRebirthMultiplier(), 1);
    EXPECT_EQ(status.NextRebirthMultiplier(), 2);
    EXPECT_FALSE(rebirth.TryRebirth());
    // A refusal still sends a status, after the failure, with the count unchanged.
    EXPECT_EQ(journal, (std::vector<std::string>{"failed", "status 0"}));
    EXPECT_EQ(rebirth.RebirthCount(), 0);
    EXPECT_EQ(MultiplierSystem::Ins()->Find("rebirth"), nullptr);  // a factor of 1 keeps no entry
    EXPECT_TRUE(events.empty());
}

TEST_F(RebirthSystemTest, ARebirthResetsTheLevelSendsThePlayerHomeAndReports) {
    RebirthSystem& rebirth = Start();
    SpeedSystem::Ins()->SetLevel(15);
    // Moves the player away from home first, so that the trip back is a real one; its events are
    // then cleared.
    world->TeleportSystem()->TeleportToStage(1, TeleportReason::StageSelection);
    events.clear();
    // Read before the rebirth, because the analytics event has to name the stage the player was on
    // at that time.
    std::string stageId = world->StageSystem()->CurrentStageId();
    ASSERT_FALSE(stageId.empty());

    EXPECT_TRUE(rebirth.TryRebirth());
    EXPECT_EQ(rebirth.RebirthCount(), 1);
    EXPECT_EQ(Multiplier(), 2);
    EXPECT_EQ(SpeedSystem::Ins()->Level(), 1);
    // The reset puts the level back to 1 but leaves the highest level at 15.
    EXPECT_EQ(SpeedSystem::Ins()->HighestLevel(), 15);
    EXPECT_EQ(events, (std::vector<std::string>{"reveal:Rebirth:home", "done:Rebirth:home"}));
    // The count changes first, then the rebirth is announced and the status comes last.
    EXPECT_EQ(journal, (std::vector<std::string>{"count 1", "performed", "status 1"}));
    EXPECT_EQ(Stored().rebirth.rebirthCount, 1);
    StepUntil([&] { return !rebirths.empty(); }, 10);  // events wait for the remote configuration
    ASSERT_EQ(rebirths.size(), 1u);
    ASSERT_EQ(rebirths[0].parameters.size(), 2u);
    EXPECT_EQ(rebirths[0].parameters[0].name, "rebirth_count");
    EXPECT_EQ(std::get<int64_t>(rebirths[0].parameters[0].value), 1);
    EXPECT_EQ(rebirths[0].parameters[1].name, "last_stage_id");
    EXPECT_EQ(std::get<std::string>(rebirths[0].parameters[1].value), stageId);
    // The level that was reached does not count again.
    EXPECT_FALSE(rebirth.CanRebirth());
}

TEST_F(RebirthSystemTest, ASkipIgnoresTheLevelAndStandsWhenTheTripHomeIsRefused) {
    RebirthSystem& rebirth = Start(true);
    SpeedSystem::Ins()->SetLevel(3);
    // With blinking on, this teleport is still under way when the rebirth asks for its own, so
    // that one is refused.
    ASSERT_TRUE(world->TeleportSystem()->TeleportToStage(1, TeleportReason::StageSelection));  // still blinking
    EXPECT_TRUE(rebirth.SkipRebirth());
    EXPECT_EQ(rebirth.RebirthCount(), 1);
    EXPECT_EQ(SpeedSystem::Ins()->Level(), 1);
    // The same three entries as after an ordinary rebirth: the refused trip leaves no trace here.
    EXPECT_EQ(journal, (std::vector<std::string>{"count 1", "performed", "status 1"}));
}

TEST_F(RebirthSystemTest, AtTheTopOfTheLadderBothWaysFail) {
    RebirthSystem& rebirth = Start();
    // From 6 one skip reaches 7, the last milestone.
    rebirth.SetRebirthCount(6);
    EXPECT_TRUE(rebirth.SkipRebirth());
    RebirthStatus top = rebirth.CurrentStatus();
    EXPECT_TRUE(top.IsMax());
    EXPECT_FALSE(top.CanRebirth());
    EXPECT_EQ(top.Progress01(), 1);
    EXPECT_EQ(top.RequiredLevel(), 0);
    EXPECT_EQ(top.NextRebirthMultiplier(), 8);
    // A level far above any requirement rules out the level as the cause of the two failures.
    SpeedSystem::Ins()->SetLevel(200);
    journal.clear();
    EXPECT_FALSE(rebirth.TryRebirth());
    EXPECT_FALSE(rebirth.SkipRebirth());
    EXPECT_EQ(rebirth.RebirthCount(), 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"failed", "status 7", "failed", "status 7"}));
}

TEST_F(RebirthSystemTest, WithoutABoundWorldTheRebirthIsRefused) {
    RebirthSystem& rebirth = Start();
    world->UnbindSystems();
    LogCapture log;
    EXPECT_FALSE(rebirth.SkipRebirth());
    EXPECT_TRUE(log.Contains("[RebirthSystem] Current World is not bound.", LogLevel::Error));
    // No status follows this time, unlike a refusal for want of levels.
    EXPECT_EQ(journal, std::vector<std::string>{"failed"});
    EXPECT_EQ(rebirth.RebirthCount(), 0);
    // A partial binding is refused and keeps what was bound.
    rebirth.BindWorld(world->StageSystem(), nullptr, world->SpeedGainSystem());
    EXPECT_FALSE(rebirth.IsWorldBound());
}

TEST_F(RebirthSystemTest, APortalRewardRaisesTheCountToItsMilestone) {
    RebirthSystem& rebirth = Start();
    EXPECT_TRUE(rebirth.EnsureMinimumMilestone(" REBIRTH_02 "));
    EXPECT_EQ(rebirth.RebirthCount(), 2);
    // The count jumps from 0 straight to 2, whose milestone carries the factor 3.
    EXPECT_EQ(Multiplier(), 3);
    EXPECT_TRUE(events.empty());  // no trip home
    rebirth.SetRebirthCount(5);
    journal.clear();
    // Already past the milestone: the answer is true, but the count stays at 5 and no event is
    // raised.
    EXPECT_TRUE(rebirth.EnsureMinimumMilestone("rebirth_02"));
    EXPECT_TRUE(journal.empty());
    LogCapture log;
    EXPECT_FALSE(rebirth.EnsureMinimumMilestone("rebirth_99"));
    EXPECT_TRUE(
        log.Contains("[RebirthSystem] Milestone 'rebirth_99' does not exist in RebirthConfig.", LogLevel::Error));
    EXPECT_EQ(rebirth.RebirthCount(), 5);
}

TEST_F(RebirthSystemTest, AuthoredListenersHearEachEventAndGetTheNewCount) {
    RebirthSystem& rebirth = Start();
    SpeedSystem& speed = *SpeedSystem::Ins();
    // With the argument left empty, the event passes the new count to SetLevel, so a count of 3
    // sets level 3.
    rebirth.onRebirthCountChanged.listeners.push_back({Ref<Object>(speed), "SetLevel", {}});
    rebirth.onStatusChanged.AddListener([this] { journal.push_back("authored status"); });
    rebirth.onRebirthFailed.AddListener([this] { journal.push_back("authored failed"); });
    rebirth.onRebirthPerformed.AddListener([this] { journal.push_back("authored performed"); });

    rebirth.SetRebirthCount(3);
    EXPECT_EQ(speed.Level(), 3) << "the count reaches the authored action";
    // Setting the count directly reports count and status but not a performed rebirth.
    EXPECT_EQ(journal, (std::vector<std::string>{"count 3", "status 3", "authored status"}));
    journal.clear();
    // Fails because the listener above left the level at 3.
    EXPECT_FALSE(rebirth.TryRebirth());
    EXPECT_EQ(journal, (std::vector<std::string>{"failed", "authored failed", "status 3", "authored status"}));
    journal.clear();
    EXPECT_TRUE(rebirth.SkipRebirth());
    // Listeners added in code hear an event before the authored ones, and both are done before the
    // next event starts.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"count 4", "performed", "authored performed", "status 4", "authored status"}));
    EXPECT_EQ(speed.Level(), 4) << "set by the authored listener after the rebirth's reset";
}

TEST_F(RebirthSystemTest, ASavedCountPastTheLadderLoadsAtItsTop) {
    RebirthSystem& rebirth = Start(false, 9);
    // The ladder ends at 7. Kept at 9, the count would find no milestone and give a multiplier of
    // 1 instead of 8.
    EXPECT_EQ(rebirth.RebirthCount(), 7);
    EXPECT_TRUE(rebirth.IsMax());
    EXPECT_EQ(Multiplier(), 8);
}

}  // namespace
}  // namespace clackrun::testing
