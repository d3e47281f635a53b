/*
 * Tests how stage areas, the stage system and damage receivers agree on where a character is. An
 * area that is entered hands its stage to the receiver it finds, and for the player it also
 * reports to StageSystem, which updates the current and highest stage, the safe zone and the saved
 * progress. The player is recognised by a root shared by all areas, so Start sets it and TearDown
 * clears it. Start subscribes to the events before Initialize, which lets a test also prove that
 * nothing was raised.
 */
#include "gameplay/stage/StageSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "../GameplayFixture.h"
#include "engine/scene/Transform.h"
#include "gameplay/stage/StageArea.h"
#include "gameplay/stage/StageDefinition.h"
#include "gameplay/world_objects/DamageReceiver.h"

namespace clackrun::testing {
namespace {

// A bare receiver whose Kill only sets a flag, so what the tests observe comes from the
// DamageReceiver base.
class Actor final : public DamageReceiver {
public:
    static void Describe(Type<Actor>& type) { type.Base<DamageReceiver>(); }
    bool IsKilled() const override { return killed; }
    void Kill() override { killed = true; }
    bool killed = false;
};

// Lobby (0, safe), s1 (1), s2 (2, safe), s3 (3).
class StageSystemTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // SetUp runs for every test while the type registry is global to the process, so the type
        // is added just once.
        static bool registered = false;
        if (!registered) TypeRegistry::Global().Add<Actor>("StageTestActor");
        registered = true;
        const char* ids[] = {"lobby", "s1", "s2", "s3"};
        for (int i = 0; i < 4; ++i) {
            stages[i] = std::make_unique<StageDefinition>();
            stages[i]->ID = ids[i];
            stages[i]->stageIndex = i;
            // The catalog keeps plain pointers; the stages array owns the definitions and must
            // outlive their use.
            catalog.Datas.push_back(stages[i].get());
        }
    }
    void TearDown() override {
        // The root is static and would otherwise still point at this test's player when the next
        // test begins.
        StageArea::SetPlayerRoot(nullptr);
        GameplayTest::TearDown();
    }
    void Start(const SaveData& saved = {}) {
        StoreSave(saved);
        SceneObject& s = Spawn<SaveSystem>("Services");
        SceneObject& w = Spawn<StageSystem>("World", [&](SceneObject& root) {
            root.GetComponent<StageSystem>()->stageCatalog = catalog;
            for (int i = 0; i < 4; ++i) {
                StageArea& area =
                    SceneObject::Create("Area" + std::to_string(i), &root.GetTransform()).AddComponent<StageArea>();
                area.stageDefinition = stages[i].get();
                area.isSafeZone = i == 0 || i == 2;
                areas[i] = &area;
            }
            SceneObject& p = SceneObject::Create("Player", &root.GetTransform());
            player = &p.AddComponent<Actor>();
            // Areas are entered with this child, not with the player itself, so each report has to
            // find its way up to the receiver and the player root.
            feet = &SceneObject::Create("Feet", &p.GetTransform()).GetTransform();
            bot = &SceneObject::Create("Bot", &root.GetTransform()).AddComponent<Actor>();
        });
        save = s.GetComponent<SaveSystem>();
        system = w.GetComponent<StageSystem>();
        StageArea::SetPlayerRoot(&player->GetTransform());
        system->StageChanged.Add([this](StageDefinition* d) { journal.push_back("Stage " + d->StageId()); });
        system->HighestStageChanged.Add([this](int i) { journal.push_back("Highest " + std::to_string(i)); });
        system->SafeZoneChanged.Add([this](bool v) { journal.push_back(v ? "Safe" : "Unsafe"); });
        Step();
        // The spaces are trimmed: progress is looked up as "world_01" afterwards.
        ASSERT_TRUE(system->Initialize(" world_01 ", save));
    }
    // Usable only after Start, since the world's entry is dereferenced without a check.
    WorldStageProgressSaveDataQZL& Progress() { return *save->Data().stage.GetWorld("world_01"); }

    std::unique_ptr<StageDefinition> stages[4];
    StageCatalog catalog;
    StageArea* areas[4] = {};
    SaveSystem* save = nullptr;
    StageSystem* system = nullptr;
    Actor* player = nullptr;
    Actor* bot = nullptr;
    Transform* feet = nullptr;
    std::vector<std::string> journal;
};

TEST_F(StageSystemTest, AFirstVisitStartsOnTheInitialStage) {
    Start();
    EXPECT_EQ(system->CurrentStageId(), "lobby");
    EXPECT_EQ(system->HighestStageIndex(), 0);
    EXPECT_EQ(system->DeathStageIndex(), 0);
    EXPECT_TRUE(system->IsInSafeZone());
    EXPECT_EQ(Progress().highestStageId, "lobby");
    // Starting on the initial stage is recorded in the save but not announced as a change.
    EXPECT_TRUE(journal.empty());
}

TEST_F(StageSystemTest, TheHighestStageIsRebuiltFromTheSave) {
    SaveData saved;
    // World ids match regardless of case, so this entry is the one that "world_01" loads.
    WorldStageProgressSaveDataQZL& world = *saved.stage.GetOrCreateWorld("WORLD_01");
    world.currentStageId = "s1";
    // This id is not in the catalog, so the highest stage is taken from the reached list. s3 wins
    // by its index 3, not by its position in the list.
    world.highestStageId = "removed";
    world.firstReachedStageIds = {"s1", "s3", "s2"};
    Start(saved);
    EXPECT_EQ(system->CurrentStageIndex(), 1);
    EXPECT_EQ(system->HighestStageIndex(), 3);
}

TEST_F(StageSystemTest, AreaReportsMoveTheStageAndRegisterVisits) {
    StartAnalytics();
    Start();
    areas[1]->HandleEnter(*feet);
    // The order is part of the check: when StageChanged fires, the safe zone and the highest stage
    // have already been announced.
    EXPECT_EQ(journal, (std::vector<std::string>{"Unsafe", "Highest 1", "Stage s1"}));
    EXPECT_EQ(Stored().stage.worlds.at(0).highestStageId, "s1");  // written at once
    EXPECT_EQ(player->CurrentStageIndex(), 1);

    areas[1]->HandleExit(*feet);
    EXPECT_EQ(system->CurrentStageIndex(), 1);  // leaving keeps the stage
    journal.clear();
    areas[1]->HandleEnter(*feet);  // again: a visit but not a first one
    // A repeat visit leaves the save dirty, whereas the first one was written at once.
    EXPECT_TRUE(save->IsDirty());
    EXPECT_EQ(Sent("reach_stage").size(), 2u);
    EXPECT_EQ(Sent("first_reach_stage"), std::vector<std::string>{"world_01"});

    areas[2]->HandleEnter(*feet);
    EXPECT_EQ(Progress().lastSafeStageId, "s2");
    // Leaving ends the safe zone but keeps the stage, so the two can differ between areas.
    areas[2]->HandleExit(*feet);
    EXPECT_FALSE(system->IsInSafeZone());
    EXPECT_EQ(system->CurrentStageId(), "s2");

    // A bot takes its stage from the area and never reaches the stage system.
    areas[3]->HandleEnter(bot->GetTransform());
    EXPECT_EQ(bot->CurrentStageIndex(), 3);
    EXPECT_EQ(system->CurrentStageIndex(), 2);
}

TEST_F(StageSystemTest, OverlappingAreasDoNotTakeTurns) {
    Start();
    areas[1]->HandleEnter(*feet);
    journal.clear();
    // Both areas report every step, as they do when they overlap. The area entered first keeps the
    // stage until it is left; otherwise the stage would flip with each report.
    for (int step = 0; step < 5; ++step) {
        areas[1]->HandleStay(*feet);
        areas[2]->HandleStay(*feet);
    }
    EXPECT_EQ(system->CurrentStageId(), "s1");
    EXPECT_TRUE(journal.empty());
    areas[1]->HandleExit(*feet);
    areas[2]->HandleStay(*feet);  // no current area: the other takes over
    EXPECT_EQ(system->CurrentStageId(), "s2");
}

TEST_F(StageSystemTest, DeathSuspendsReportsUntilAPlacement) {
    Start();
    areas[2]->HandleEnter(*feet);
    system->NotifyPlayerKilled();
    EXPECT_EQ(system->DeathStageIndex(), 2);
    // While the player is dead, StageSystem ignores area reports, so the stage recorded at death
    // cannot be overwritten before the recovery uses it.
    areas[3]->HandleEnter(*feet);
    EXPECT_EQ(system->CurrentStageIndex(), 2);
    EXPECT_EQ(player->CurrentStageIndex(), 3);  // the receiver's own stage still moves

    LogCapture log;
    // A placement on an unknown stage is refused as a whole, so the player still counts as dead
    // and reports stay suspended.
    system->SetPlayerAtStage(9, false);
    EXPECT_TRUE(log.Contains("[StageSystem] Target Stage is missing from this World catalog."));
    EXPECT_TRUE(system->IsPlayerDead());
    system->SetPlayerAtStage(-4, true);  // read as stage 0
    EXPECT_FALSE(system->IsPlayerDead());
    EXPECT_EQ(system->CurrentStageIndex(), 0);
    areas[3]->HandleEnter(*feet);
    EXPECT_EQ(system->CurrentStageIndex(), 3);

    // After Shutdown, area reports no longer reach the system and the last stage stays readable.
    // An empty world id cannot be initialized.
    system->Shutdown();
    areas[1]->HandleEnter(*feet);
    EXPECT_EQ(system->CurrentStageIndex(), 3);
    EXPECT_FALSE(system->Initialize("", save));
}

TEST_F(StageSystemTest, ReceiversAndSafeZones) {
    Start();
    player->RegisterReceiver();
    // Registering twice adds one entry only, which is why the count is 2 and not 3.
    player->RegisterReceiver();
    bot->RegisterReceiver();
    EXPECT_EQ(DamageReceiver::Receivers().size(), 2u);
    areas[0]->HandleEnter(bot->GetTransform());
    EXPECT_FALSE(bot->CanReceiveDamage());
    bot->ApplyDamage();  // the base kills without asking
    EXPECT_TRUE(bot->IsKilled());
    // Only the area the receiver took its stage from can clear it; afterwards the index is -1,
    // meaning no stage.
    bot->ClearStageArea(areas[1]);
    EXPECT_EQ(bot->CurrentStageIndex(), 0);
    bot->ClearStageArea(areas[0]);
    EXPECT_EQ(bot->CurrentStageIndex(), -1);
    SceneObject::Destroy(bot->Owner());
    // After one frame the destroyed bot has left the shared list without an explicit unregister.
    Step();
    EXPECT_EQ(DamageReceiver::Receivers().size(), 1u);
    player->UnregisterReceiver();
    EXPECT_TRUE(DamageReceiver::Receivers().empty());
}

}  // namespace
}  // namespace clackrun::testing
