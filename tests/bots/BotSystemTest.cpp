/*
 * Runs the bot spawner frame by frame and checks how it fills the entry points up to their spawn
 * counts, how long it waits between bots, and when it starts again. Spawning is a routine that
 * ends once the counts are met, which the tests see through IsSpawning; a despawn can start it
 * again. Tests that call Spawner(false) make their bots or query delays directly, so that the
 * routine does not interfere. Failures show up as error logs and null results.
 */
#include "bots/core/BotSystem.h"

#include "BotFixture.h"

namespace clackrun {
namespace {

using testing::BotTest;

class BotSystemTest : public BotTest {
protected:
    // Live bots per entry point, from the spawner's own tracking.
    int Alive(const BotSystem& system) const { return static_cast<int>(system.ActiveBots().size()); }
    void Despawn(BotSystem& system, int index) {
        BotActor* bot = system.ActiveBots()[index].Get();
        // A fatal assertion in a helper leaves only the helper, so the calling test would carry on
        // after it.
        ASSERT_NE(bot, nullptr);
        bot->Despawn();
    }
};

TEST_F(BotSystemTest, KeepsEachEntryPointsCountAliveAtRandomGapsAndThenRests) {
    BotPoint& two = Point("Two", {-4, 0, 0}, BotPointType::Entry, 2);
    BotPoint& three = Point("Three", {4, 0, 0}, BotPointType::Entry, 3);
    // Neither of these two adds to the goal: one has a count of zero and the other is not an
    // entry. The goal is therefore 2 + 3 = 5.
    Point("Empty", {0, 0, 4}, BotPointType::Entry, 0);
    Point("Move", {0, 0, -4}, BotPointType::Move, 5);
    BotSystem& system = Spawner();
    std::vector<double> spawnTimes;
    size_t seen = 0;
    Step();  // the first frame starts spawning, and the first bot comes at once
    ASSERT_EQ(Alive(system), 1);
    spawnTimes.push_back(Time::GameTime());
    seen = 1;
    StepUntil(
        [&] {
            // The predicate also records times. Two bots arriving between checks would give one
            // entry for both, and the size check of 5 below would then fail.
            if (static_cast<size_t>(Alive(system)) > seen) {
                seen = Alive(system);
                spawnTimes.push_back(Time::GameTime());
            }
            return !system.IsSpawning();
        },
        10);
    EXPECT_EQ(Alive(system), 5);
    EXPECT_FALSE(system.IsSpawning());
    EXPECT_EQ(system.GetEntryActiveCount(&two), 2);
    EXPECT_EQ(system.GetEntryActiveCount(&three), 3);
    EXPECT_EQ(system.debugDesiredBotCount, 5);
    EXPECT_EQ(system.debugActiveBotCount, 5);
    ASSERT_EQ(spawnTimes.size(), 5u);
    for (size_t i = 1; i < spawnTimes.size(); ++i) {
        double gap = spawnTimes[i] - spawnTimes[i - 1];
        EXPECT_GE(gap, 0.15 - 1e-6);
        // A delay can end only on a frame, so a gap may overshoot the upper bound of 0.75 by a
        // little; two frames at 60 a second are allowed for that.
        EXPECT_LE(gap, 0.75 + 2.0 / 60);
    }
    // Longer than the largest gap, so a sixth bot would have had time to appear.
    StepFor(1);
    EXPECT_EQ(Alive(system), 5);
}

TEST_F(BotSystemTest, SpawnGapIsFixedWhenTheBoundsMeetOrCross) {
    BotSystem& system = Spawner(false);
    struct Case {
        // With crossed bounds the minimum wins: 0.5 and 0.2 give 0.5. Negative bounds end at zero,
        // so -1 and -2 give 0.
        float min, max, expected;
    } cases[] = {{0.5f, 0.2f, 0.5f}, {0, 0, 0}, {-1, -2, 0}, {0.3f, 0.3f, 0.3f}};
    for (const Case& c : cases) {
        system.minimumSpawnInterval = c.min;
        system.maximumSpawnInterval = c.max;
        EXPECT_FLOAT_EQ(system.GetNextSpawnDelay(), c.expected) << c.min << " " << c.max;
    }
    system.minimumSpawnInterval = 0.2f;
    system.maximumSpawnInterval = 0.4f;
    for (int i = 0; i < 20; ++i) {
        float d = system.GetNextSpawnDelay();
        EXPECT_GE(d, 0.2f);
        EXPECT_LE(d, 0.4f);
    }
}

TEST_F(BotSystemTest, ZeroGapsSpawnOneBotAFrame) {
    Point("Entry", {0, 0, 0}, BotPointType::Entry, 3);
    BotSystem& system = Spawner();
    // Set before the first Step, since that frame already starts the routine.
    system.minimumSpawnInterval = system.maximumSpawnInterval = 0;
    Step();
    EXPECT_EQ(Alive(system), 1);
    Step();
    EXPECT_EQ(Alive(system), 2);
    Step();
    EXPECT_EQ(Alive(system), 3);
}

TEST_F(BotSystemTest, ADespawnedBotIsReplacedInTheSameFrameOnlyWhenAskedTo) {
    Point("Entry", {0, 0, 0}, BotPointType::Entry, 2);
    BotSystem& system = Spawner();
    Step();
    // The routine must have ended first, or a bot it was still due to make could pass for the
    // replacement.
    ASSERT_TRUE(StepUntil([&] { return !system.IsSpawning(); }, 5));
    ASSERT_EQ(Alive(system), 2);
    // Taken before the despawn, because afterwards index 0 no longer refers to this bot.
    SceneObject* gone = &system.ActiveBots()[0]->Owner();
    Despawn(system, 0);
    EXPECT_EQ(Alive(system), 2);  // the replacement is already there
    EXPECT_TRUE(gone->IsDestroying());

    system.keepEntrySpawnCount = false;
    ASSERT_TRUE(StepUntil([&] { return !system.IsSpawning(); }, 5));
    Despawn(system, 0);
    // Two seconds exceed the largest default gap, so a replacement would have shown up by now.
    StepFor(2);
    EXPECT_EQ(Alive(system), 1);
}

TEST_F(BotSystemTest, AnEntryPointOffTheMeshEndsSpawningButALaterDespawnStartsItAgain) {
    BotPoint& good = Point("Good", {-4, 0, 0}, BotPointType::Entry, 2);
    BotSystem& system = Spawner(false);
    // Both bots are made before Bad exists, so Good is full and the routine has not yet run into
    // the faulty point.
    system.SpawnBotFromEntry(good);
    system.SpawnBotFromEntry(good);
    BotPoint& bad = Point("Bad", {4, 8, 0}, BotPointType::Entry, 1);
    LogCapture log;
    // Now Good and Bad each lack one bot. Whichever is tried first, Bad stays short and is tried
    // in the end, and its error stops the routine.
    Despawn(system, 0);  // the new routine meets Bad sooner or later
    StepFor(2);
    EXPECT_TRUE(log.Contains("BotPoint 'Bad' is not close enough to the NavMesh.", LogLevel::Error));
    EXPECT_FALSE(system.IsSpawning());
    EXPECT_EQ(system.GetEntryActiveCount(&bad), 0);

    // Moving the point down is not enough to resume; the next despawn restarts the routine, which
    // then fills both points to 2 and 1.
    bad.Owner().GetTransform().SetPosition({4, 0, 0});
    Despawn(system, 0);
    StepUntil([&] { return !system.IsSpawning(); }, 5);
    EXPECT_EQ(system.GetEntryActiveCount(&good), 2);
    EXPECT_EQ(system.GetEntryActiveCount(&bad), 1);
}

TEST_F(BotSystemTest, MissingPartsOrEntriesSpawnNothing) {
    BotSystem& system = Spawner(false);
    LogCapture log;
    EXPECT_EQ(system.SpawnBot(), nullptr);
    EXPECT_TRUE(log.Contains("[BotSystem] Scene has no active Entry BotPoint with Spawn Count greater than 0.",
                             LogLevel::Error));
    BotPoint& entry = Point("Entry", {0, 0, 0}, BotPointType::Entry, 1);
    // The entry point is now valid, so the missing config alone accounts for the second failure.
    system.botConfig.Reset();
    EXPECT_EQ(system.SpawnBot(), nullptr);
    EXPECT_TRUE(log.Contains("[BotSystem] Assign Bot Prefab and Bot Config.", LogLevel::Error));

    // A disabled Entry point keeps its bots but makes no more.
    system.botConfig = config;
    ASSERT_NE(system.SpawnBot(), nullptr);
    entry.Owner().SetActive(false);
    system.SpawnInitialBots();
    EXPECT_EQ(Alive(system), 1);
    EXPECT_FALSE(system.IsSpawning());
}

}  // namespace
}  // namespace clackrun
