/*
 * Exercises the save document twice over: first as plain data with no scene (its text form,
 * tolerant reading, world lookup and repairs), then through the live save component stepped frame
 * by frame. The component tests create the system, change the document through GetDataForWrite,
 * advance the clock, and parse what the preference store holds. In between, an edit leaves the
 * document dirty until a write succeeds. A write can come at the end of a frame, after an
 * interval, on pause, focus loss or quit, or straight from Save. Memory and store can therefore
 * differ for a while, and many checks compare the two.
 */
#include "app/save/SaveSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "../AppFixture.h"

namespace clackrun::testing {
namespace {

// The whole document is one JSON string under this key, and text that cannot be parsed is copied
// to the same key plus ".unreadable". The expected log messages below spell the key out, so they
// must change along with it.
constexpr const char* kKey = "QZL.Save.Primary";

class SaveSystemTest : public AppTest {
protected:
    // Loading happens during creation: callers read Data() straight afterwards without stepping a
    // frame. Text a test wants loaded must be in the store before this call. A second call in the
    // same test plays the part of the next start.
    SaveSystem& Make() { return SceneObject::Create("Save").AddComponent<SaveSystem>(); }
    // Parses the stored text, not the component's memory, so an edit that has not been written yet
    // does not show up here. A parse failure is recorded without stopping the test, and the
    // comparisons after it then run on whatever was read.
    SaveData Stored() {
        SaveData out;
        std::string error;
        EXPECT_TRUE(SaveData::FromJson(store->GetString(kKey), out, error)) << error;
        return out;
    }
};

TEST(SaveData, FreshDocumentText) {
    SaveData fresh;
    fresh.lastSavedUtc = "2026-01-02T03:04:05.0000000Z";
    // An exact comparison pins the key order, the defaults and the number format (0.0, not 0) as
    // well as the keys. The adjacent literals join into one string with no characters between
    // them, so adding, renaming or moving a field means editing this text.
    EXPECT_EQ(
        fresh.ToJson(),
        R"({"version":8,"lastSavedUtc":"2026-01-02T03:04:05.0000000Z",)"
        R"("app":{"lastWorldScene":"","lastWorldId":""},)"
        R"("speed":{"level":1,"highestLevel":1,"currentSpeed":"0|0"},)"
        R"("economy":{"wins":"0|0","adsCredit":0,"selectedWinsSpeedBonusTierId":"tier_01"},)"
        R"("rebirth":{"rebirthCount":0},)"
        R"("equipment":{"ownedItemIds":[],"equippedTrailId":"","equippedAuraId":""},)"
        R"("trails":{"ownedTrailIds":[],"equippedTrailId":"","migratedFromEquipment":false},)"
        R"("shop":{"ownedSkinIds":[],"equippedSkinId":"","ownedSoundIds":[],"equippedSoundId":"","adProgress":[]},)"
        R"("stage":{"worlds":[],"currentStageIndex":1,"lastSafeStageIndex":1,"highestStageIndex":1,)"
        R"("currentStageId":"","lastSafeStageId":"","firstReachedStageIds":[]},)"
        R"("treadmills":{"unlockedIds":[]},"worldPortals":{"unlockedIds":[]},)"
        R"("tutorial":{"completedSequenceIds":[],"completedGuideIds":[],"basicPathState":"",)"
        R"("starterTutorialCompleted":false,"starterTutorialStepId":""},)"
        R"("settings":{"fovSetting":0.0}})");
}

TEST(SaveData, ReadsBackEveryFieldAndToleratesOddDocuments) {
    SaveData full;
    full.economy.wins = "1.5|1";
    full.economy.adsCredit = 7;
    full.equipment.equippedAuraId = "aura";
    full.shop.adProgress.push_back({"skin:cat", 2});
    // The id has blanks around it but is not blank, so a record is returned and can be
    // dereferenced without a check.
    full.stage.GetOrCreateWorld(" World_02 ")->firstReachedStageIds = {"s1", "s2"};
    full.tutorial.starterTutorialCompleted = true;
    full.settings.fovSetting = 0.1f;
    SaveData back;
    std::string error;
    ASSERT_TRUE(SaveData::FromJson(full.ToJson(), back, error));
    // Comparing the two texts covers each field that is written without needing an equality
    // operator on the document.
    EXPECT_EQ(back.ToJson(), full.ToJson());
    EXPECT_EQ(back.settings.fovSetting, 0.1f);
    // A float 0.1 widened to double would print as 0.10000000149011612. The text must hold the
    // short form instead, and reading that back must still give exactly 0.1f, as the line before
    // checks.
    EXPECT_NE(full.ToJson().find(R"("fovSetting":0.1})"), std::string::npos);

    // Missing keys keep fresh values; unknown keys and wrong kinds are skipped; nulls are empty.
    ASSERT_TRUE(SaveData::FromJson(
        R"({"version":6,"extra":{"a":1},"speed":{"level":"high","highestLevel":4},"shop":{"ownedSkinIds":null,)"
        R"("adProgress":[{"key":"sound:x"},null]},"settings":{"fovSetting":60}})",
        back, error));
    // Reading does not upgrade: version 6 stays 6 here, and raising it is the job of EnsureData.
    EXPECT_EQ(back.version, 6);
    // One bad value costs just that field. The string "high" leaves level at 1, while highestLevel
    // beside it is still read as 4.
    EXPECT_EQ(back.speed.level, 1);
    EXPECT_EQ(back.speed.highestLevel, 4);
    EXPECT_EQ(back.economy.selectedWinsSpeedBonusTierId, "tier_01");
    // The null entry is not dropped: it becomes an entry with default values, so the list keeps
    // its length of 2.
    ASSERT_EQ(back.shop.adProgress.size(), 2u);
    EXPECT_EQ(back.shop.adProgress[0].key, "sound:x");
    EXPECT_EQ(back.shop.adProgress[1].watchedAds, 0);
    EXPECT_EQ(back.settings.fovSetting, 60);

    // A number past a float's range is a wrong kind too: it would be written back as null.
    ASSERT_TRUE(SaveData::FromJson(R"({"settings":{"fovSetting":1e300}})", back, error));
    // The value was 60 after the previous read, so 0 shows that reading starts from a fresh
    // document and does not leave old values in the target. A float ends near 3.4e38, far below
    // 1e300.
    EXPECT_EQ(back.settings.fovSetting, 0);

    // The first text is not JSON, while the others are valid JSON whose root is not an object. A
    // null root is refused even though a null field inside an object is accepted as empty.
    for (const char* bad : {"{not json", "[1,2]", "null", "42"}) {
        EXPECT_FALSE(SaveData::FromJson(bad, back, error)) << bad;
    }
}

TEST(SaveData, WorldRecordsByTrimmedIdIgnoringCase) {
    StageProgressSaveDataQZL stage;
    EXPECT_EQ(stage.GetWorld("world_01"), nullptr);
    // A blank id names no world, so nothing is created. The size of 1 at the end confirms that
    // this call left no record behind.
    EXPECT_EQ(stage.GetOrCreateWorld("   "), nullptr);
    WorldStageProgressSaveDataQZL* made = stage.GetOrCreateWorld("  World_01 ");
    ASSERT_NE(made, nullptr);
    // The id is trimmed but keeps the casing it was first created with. Later spellings such as
    // WORLD_01 find this same record instead of adding a second one.
    EXPECT_EQ(made->worldId, "World_01");
    EXPECT_EQ(stage.GetWorld("world_01"), made);
    EXPECT_EQ(stage.GetOrCreateWorld("WORLD_01"), made);
    EXPECT_EQ(stage.worlds.size(), 1u);
}

TEST(SaveData, RepairsAndMigrations) {
    SaveData fresh;
    EXPECT_TRUE(SaveSystem::EnsureData(fresh));  // the trail migration always runs once
    EXPECT_TRUE(fresh.trails.migratedFromEquipment);
    // The result tells whether anything was changed, and a second pass must find nothing to do.
    // Otherwise a document that is already in order would count as changed on each load.
    EXPECT_FALSE(SaveSystem::EnsureData(fresh));

    // One old document that needs several repairs at once: trails kept under equipment, stage
    // progress without a world record, levels of 0 and a low version number.
    SaveData legacy;
    legacy.version = 2;
    legacy.equipment.ownedItemIds = {"fire", "ice"};
    legacy.equipment.equippedTrailId = "ice";
    legacy.stage.highestStageIndex = 3;
    legacy.stage.lastSafeStageId = "stage_02";
    legacy.stage.firstReachedStageIds = {"stage_01", "stage_02"};
    legacy.speed.level = 0;
    legacy.speed.highestLevel = 0;
    EXPECT_TRUE(SaveSystem::EnsureData(legacy));
    EXPECT_EQ(legacy.trails.ownedTrailIds, (std::vector<std::string>{"fire", "ice"}));
    EXPECT_EQ(legacy.trails.equippedTrailId, "ice");
    ASSERT_EQ(legacy.stage.worlds.size(), 1u);
    const WorldStageProgressSaveDataQZL& world = legacy.stage.worlds[0];
    // The flat stage fields name no world, so their progress goes into a record for world_01.
    EXPECT_EQ(world.worldId, "world_01");
    EXPECT_EQ(world.highestStageId, "stage_02");  // current id blank: the last safe one
    EXPECT_EQ(world.lastSafeStageId, "stage_02");
    EXPECT_EQ(world.firstReachedStageIds, legacy.stage.firstReachedStageIds);
    EXPECT_EQ(legacy.stage.highestStageIndex, 3);  // legacy fields stay
    // Levels start at 1, so a stored 0 is lifted to 1 for both the current and the highest level.
    EXPECT_EQ(legacy.speed.level, 1);
    EXPECT_EQ(legacy.speed.highestLevel, 1);
    EXPECT_EQ(legacy.version, 8);

    // The opposite case, where newer values must win. The equipped trail "gold" is not overwritten
    // by the old "ice", the highest level 3 is raised to the current level 5, and version 9 is not
    // lowered to 8. With no stage ids to carry over, no world record is made.
    SaveData kept;
    kept.trails.equippedTrailId = "gold";
    kept.equipment.equippedTrailId = "ice";
    kept.speed.level = 5;
    kept.speed.highestLevel = 3;
    kept.version = 9;
    SaveSystem::EnsureData(kept);
    EXPECT_TRUE(kept.trails.ownedTrailIds.empty());
    EXPECT_EQ(kept.trails.equippedTrailId, "gold");
    EXPECT_TRUE(kept.stage.worlds.empty());
    EXPECT_EQ(kept.speed.highestLevel, 5);
    EXPECT_EQ(kept.version, 9);

    SaveData current;
    // With the trail flag already set and the version current, a true result can only come from
    // building the world record. That step therefore depends on the stage data, not on the version
    // number. Of the two ids, the current stage_04 is preferred to the last safe stage_03.
    current.trails.migratedFromEquipment = true;
    current.stage.currentStageId = "stage_04";
    current.stage.lastSafeStageId = "stage_03";
    EXPECT_TRUE(SaveSystem::EnsureData(current));
    EXPECT_EQ(current.stage.worlds.at(0).highestStageId, "stage_04");
}

TEST_F(SaveSystemTest, FirstStartIsWrittenAboutTwoSecondsLater) {
    SaveSystem& save = Make();
    EXPECT_EQ(SaveSystem::Ins(), &save);
    EXPECT_TRUE(save.IsLoaded());
    EXPECT_TRUE(save.IsDirty());
    EXPECT_EQ(save.Data().version, 8);
    EXPECT_TRUE(save.Data().trails.migratedFromEquipment);
    // 1.9 seconds is just short of the two second interval, and the next 0.2 brings the total to
    // 2.1, just past it.
    StepSeconds(1.9);
    EXPECT_FALSE(store->HasKey(kKey));
    StepSeconds(0.2);
    ASSERT_TRUE(store->HasKey(kKey));
    EXPECT_FALSE(save.IsDirty());
    SaveData stored = Stored();
    EXPECT_EQ(stored.economy.wins, "0|0");
    // The length adds up as 10 for the date, 1 for T, 8 for the time, 1 for the point, 7 decimals
    // and 1 for Z.
    EXPECT_EQ(stored.lastSavedUtc.size(), 28u);  // "2026-01-02T03:04:05.1234567Z"
    EXPECT_EQ(stored.lastSavedUtc.back(), 'Z');
}

TEST_F(SaveSystemTest, ChangesAreWrittenAtTheEndOfTheirFrameAndEventsComeInOrder) {
    SaveSystem& save = Make();
    std::vector<std::string> events;
    save.Loaded.Add([&](SaveData&) { events.push_back("Loaded"); });
    save.Saved.Add([&](SaveData&) { events.push_back("Saved"); });
    save.DataChanged.Add([&](SaveData& d) { events.push_back("Changed:" + std::to_string(d.rebirth.rebirthCount)); });
    // A first start is already dirty, so this clears it and accounts for the first "Saved". What
    // follows is then caused by the edit alone.
    ASSERT_TRUE(save.Save());
    StepSeconds(0.1);
    // DataChanged comes before the caller's edit.
    save.GetDataForWrite().rebirth.rebirthCount = 4;
    EXPECT_TRUE(save.IsDirty());
    // A single frame is enough for an edit made through GetDataForWrite. The two second wait seen
    // on a first start does not apply to it.
    Step();
    EXPECT_FALSE(save.IsDirty());
    EXPECT_EQ(Stored().rebirth.rebirthCount, 4);
    save.Load();
    // "Changed:0" is raised inside GetDataForWrite, before the assignment of 4 runs, so listeners
    // see the old count at that point. Load raises Loaded first and then DataChanged, this time
    // with the stored 4.
    EXPECT_EQ(events, (std::vector<std::string>{"Saved", "Changed:0", "Saved", "Loaded", "Changed:4"}));
}

TEST_F(SaveSystemTest, AllAFrameChangesReachesTheFileInOneWrite) {
    SaveSystem& save = Make();
    // Puts a document with wins "0|0" in the store, so the purchase below has a known earlier
    // state to be compared with.
    ASSERT_TRUE(save.Save());
    int saves = 0;
    save.Saved.Add([&](SaveData&) { ++saves; });
    std::vector<std::string> seenInFile;
    // A purchase: the price goes in one step, the item comes in the next, each asking for a save.
    Probe& buyer = SceneObject::Create("Buyer").AddComponent<Probe>();
    bool bought = false;
    buyer.onFrame = [&](Probe&) {
        // The callback runs on each frame, but the purchase must happen once. The exchange returns
        // the old value and sets the flag, so the second of the two steps leaves here.
        if (std::exchange(bought, true)) return;
        save.GetDataForWrite().economy.wins = "0|40";
        save.SaveIfDirty();
        // Read between the two halves of the purchase: SaveIfDirty was called inside a frame, so
        // the store must still show the old price.
        seenInFile.push_back(Stored().economy.wins);
        save.GetDataForWrite().trails.ownedTrailIds.push_back("fire");
        save.SaveIfDirty();
    };
    Step(2);
    EXPECT_EQ(seenInFile, std::vector<std::string>{"0|0"});  // nothing half made reached the file
    // Both requests fold into one write at the end of the frame, which keeps the price and the
    // item together in the store.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Stored().economy.wins, "0|40");
    EXPECT_EQ(Stored().trails.ownedTrailIds, std::vector<std::string>{"fire"});

    // Outside a frame (before a world load, say) the write is made at once.
    save.GetDataForWrite().speed.level = 6;
    save.SaveIfDirty();
    EXPECT_EQ(Stored().speed.level, 6);
}

TEST_F(SaveSystemTest, PauseFocusLossAndQuitWriteADirtyDocument) {
    SaveSystem& save = Make();
    int saves = 0;
    save.Saved.Add([&](SaveData&) { ++saves; });
    runtime->NotifyPause(true);
    // The first pause writes because a first start is dirty, with no edit needed.
    EXPECT_EQ(saves, 1);
    runtime->NotifyPause(false);
    runtime->NotifyPause(true);  // clean: nothing to write
    EXPECT_EQ(saves, 1);
    save.GetDataForWrite().speed.level = 3;
    runtime->NotifyFocus(false);
    EXPECT_EQ(saves, 2);
    save.GetDataForWrite().speed.level = 4;
    runtime->Quit();
    EXPECT_EQ(saves, 3);

    // The next start reads the same document.
    std::string written = store->GetString(kKey);
    SaveSystem& next = Make();
    EXPECT_EQ(next.Data().speed.level, 4);
    // A document written by the system needs no repair when it is read again, so the next start is
    // clean and its text matches to the last character, time stamp included.
    EXPECT_FALSE(next.IsDirty());
    EXPECT_EQ(next.Data().ToJson(), written);
}

TEST_F(SaveSystemTest, UnreadableTextIsKeptAsideBeforeAFreshDocumentReplacesIt) {
    // The text stops before its closing braces, so it cannot be parsed. Level 12 would be lost for
    // good if the fresh document replaced it without a copy.
    store->SetString(kKey, "{\"version\":8,\"speed\":{\"level\":12");
    // Capturing starts before Make because the error is logged while the component loads.
    LogCapture log;
    SaveSystem& save = Make();
    EXPECT_TRUE(log.Contains("[SaveSystem] Cannot read 'QZL.Save.Primary'", LogLevel::Error));
    EXPECT_EQ(store->GetString(std::string(kKey) + ".unreadable"), "{\"version\":8,\"speed\":{\"level\":12");
    EXPECT_EQ(save.Data().speed.level, 1);
    StepSeconds(2.1);
    EXPECT_EQ(Stored().version, 8);

    // Blank text is simply a fresh start.
    store->SetString(kKey, "  ");
    // Removes the copy left by the first half, so that finding the key again would mean blank text
    // had been kept aside.
    store->DeleteKey(std::string(kKey) + ".unreadable");
    Make();
    EXPECT_FALSE(store->HasKey(std::string(kKey) + ".unreadable"));
}

TEST_F(SaveSystemTest, AFailedWriteStaysDirtyAndIsRetriedAfterTheInterval) {
    SaveSystem& save = Make();
    ASSERT_TRUE(save.Save());
    PreferenceStore unopened;  // every flush fails
    // Swaps the current store under a running component. The write goes to whichever store is
    // current at that moment, not to one remembered from the start.
    PreferenceStore::SetCurrent(&unopened);
    int saves = 0;
    save.Saved.Add([&](SaveData&) { ++saves; });
    LogCapture log;
    EXPECT_NO_THROW(save.GetDataForWrite().rebirth.rebirthCount = 2);
    Step();
    EXPECT_TRUE(save.IsDirty());
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(log.Contains("[SaveSystem] Could not write 'QZL.Save.Primary'", LogLevel::Error));
    // A failure moves the next attempt two seconds ahead, so a store that keeps failing is not
    // tried again on each frame.
    EXPECT_NEAR(save.NextAutoSaveTime(), Time::RealTime() + 2, 0.1);

    // The working store is back, yet 1.5 seconds later the document is still dirty because the
    // retry waits for its time. The further 0.6 makes 2.1 seconds and passes it. The swap back is
    // also needed because the unopened store is a local of this test.
    PreferenceStore::SetCurrent(store.get());
    StepSeconds(1.5);
    EXPECT_TRUE(save.IsDirty());
    StepSeconds(0.6);
    EXPECT_FALSE(save.IsDirty());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Stored().rebirth.rebirthCount, 2);
}

TEST_F(SaveSystemTest, DeleteSaveStartsAFreshDirtyDocument) {
    SaveSystem& save = Make();
    save.GetDataForWrite().rebirth.rebirthCount = 3;
    // Writes the document first, so that there is a stored key for DeleteSave to remove.
    ASSERT_TRUE(save.Save());
    int changes = 0;
    // Added after the edit, so the count of 1 belongs to DeleteSave alone.
    save.DataChanged.Add([&](SaveData&) { ++changes; });
    save.DeleteSave();
    EXPECT_FALSE(store->HasKey(kKey));
    EXPECT_EQ(save.Data().rebirth.rebirthCount, 0);
    EXPECT_TRUE(save.IsDirty());
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace clackrun::testing
