/*
 * Pins the level formulas first, then drives SpeedSystem from a stored save through gains,
 * loading, resets and rewards. The fixture writes each event into a journal as text, so one
 * comparison covers which events fired, their values and their order. Handlers are attached before
 * the first frame, which means loading events are recorded too; tests interested only in later
 * events clear the journal first. Persistence is checked by reading the stored save back.
 */
#include "gameplay/speed/SpeedSystem.h"

#include <gtest/gtest.h>

#include "../GameplayFixture.h"
#include "app/numbers/BigNumberUtility.h"
#include "engine/scene/Content.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedLevelCalculator.h"

namespace clackrun::testing {
namespace {

double Required(const SpeedConfig* config, int level) {
    return SpeedLevelCalculator::GetRequiredForLevel(config, level).ToDouble();
}

TEST(SpeedLevelCalculatorTest, DefaultFormulasAndOverrides) {
    SpeedConfig config;
    // The values fit 100 x 1.15^(level - 1), rounded to a whole number below 1000 and to the
    // nearest thousand above it. Level 17 gives 935.8, so 936; level 18 gives about 1076, so 1000;
    // level 21 gives about 1637, so 2000. Level 0 is read as level 1.
    for (auto [level, points] : {std::pair{1, 100.0},
                                 {2, 115.0},
                                 {3, 132.0},
                                 {4, 152.0},
                                 {5, 175.0},
                                 {10, 352.0},
                                 {17, 936.0},
                                 {18, 1000.0},
                                 {20, 1000.0},
                                 {21, 2000.0},
                                 {25, 3000.0},
                                 {30, 6000.0},
                                 {0, 100.0}}) {
        EXPECT_EQ(Required(&config, level), points) << level;
    }
    // Ten steps of 0.05 above the 2.2 of level 1.
    EXPECT_FLOAT_EQ(SpeedLevelCalculator::GetBaseMoveSpeed(&config, 11), 2.7f);
    // Each level takes 0.014 s off the starting 0.5 s: 0.5 - 5 x 0.014 = 0.43. Level 26 arrives at
    // 0.15, and that floor holds for every higher level tested here.
    EXPECT_FLOAT_EQ(SpeedLevelCalculator::GetSecondsPerGain(&config, 6), 0.43f);
    EXPECT_FLOAT_EQ(SpeedLevelCalculator::GetSecondsPerGain(&config, 0), 0.5f);
    EXPECT_FLOAT_EQ(SpeedLevelCalculator::GetSecondsPerGain(&config, 26), 0.15f);
    EXPECT_FLOAT_EQ(SpeedLevelCalculator::GetSecondsPerGain(&config, 400), 0.15f);
    config.minimumSecondsPerGain = 0.9f;  // capped at the start interval
    EXPECT_FLOAT_EQ(SpeedLevelCalculator::GetSecondsPerGain(&config, 40), 0.5f);

    // The first override of a level decides, unrounded; bad or zero text leaves the formula.
    config.customLevelRequirements = {{3, "500", 1}, {3, "900", 1}, {4, "oops", 1}, {5, "0", 1}, {2, "7", 3}};
    EXPECT_EQ(Required(&config, 3), 500);
    EXPECT_EQ(Required(&config, 4), 152);
    EXPECT_EQ(Required(&config, 5), 175);
    // The third value of an override scales the speed step into that level: 2.2 + 3 x 0.05 = 2.35.
    // The larger step carries into the levels above, so level 4 is 2.35 + 2 x 0.05 = 2.45.
    EXPECT_FLOAT_EQ(SpeedLevelCalculator::GetBaseMoveSpeed(&config, 2), 2.35f);
    EXPECT_FLOAT_EQ(SpeedLevelCalculator::GetBaseMoveSpeed(&config, 4), 2.45f);

    // A null config gives fixed fallbacks instead of a crash. The requirement is 1, not 0, while
    // the move speed is 0.
    EXPECT_EQ(Required(nullptr, 9), 1);
    EXPECT_EQ(SpeedLevelCalculator::GetBaseMoveSpeed(nullptr, 9), 0);
    EXPECT_FLOAT_EQ(SpeedLevelCalculator::GetSecondsPerGain(nullptr, 9), 0.35f);
}

class SpeedSystemTest : public GameplayTest {
protected:
    SpeedSystem& Start(const SaveData& saved = {}) {
        StoreSave(saved);
        // The config must be set in this callback: a SpeedSystem that reaches its first frame
        // without one disables itself.
        SceneObject& o = Spawn<SaveSystem, SpeedSystem>("Services", [&](SceneObject& root) {
            SpeedSystem& speed = *root.GetComponent<SpeedSystem>();
            speed.config = config;
            speed.SpeedGained.Add([this](BigNumber v) { Note("Gained " + NumberText(v)); });
            speed.SpeedChanged.Add([this] { Note("Changed"); });
            speed.LevelChanged.Add([this](int l) { Note("Level " + std::to_string(l)); });
            speed.BaseMoveSpeedChanged.Add([this](float s) { Note(fmt::format("Speed {:.2f}", s)); });
        });
        Step();
        return *o.GetComponent<SpeedSystem>();
    }
    static std::string NumberText(const BigNumber& v) { return fmt::format("{}", v.ToDouble()); }
    void Note(std::string what) { journal.push_back(std::move(what)); }

    // SpeedSystem holds only a pointer to this, so changes a test makes here also reach the
    // running system.
    SpeedConfig config;
    std::vector<std::string> journal;
};

TEST_F(SpeedSystemTest, GainsPassLevelsWithOneEventEachAfterTheSave) {
    StartAnalytics();
    SpeedSystem& speed = Start();
    journal.clear();
    // Exactly the requirement of level 1, which is enough to pass it and leaves zero points.
    speed.AddSpeedPoint(BigNumber(100.0));
    EXPECT_EQ(journal, (std::vector<std::string>{"Gained 100", "Changed", "Level 2", "Speed 2.25"}));
    EXPECT_TRUE(speed.CurrentSpeedPoint().IsZero());
    EXPECT_EQ(Stored().speed.level, 2);

    journal.clear();
    // Pays for levels 2 and 3 with 35 left over. Listeners get a single level event carrying the
    // final level, while analytics below still reports each level passed.
    speed.AddSpeedPoint(BigNumber(115.0 + 132.0 + 35.0));
    EXPECT_EQ(speed.Level(), 4);
    EXPECT_EQ(speed.CurrentSpeedPoint().ToDouble(), 35);
    EXPECT_EQ(journal, (std::vector<std::string>{"Gained 282", "Changed", "Level 4", "Speed 2.35"}));
    EXPECT_EQ(Sent("reach_level"), (std::vector<std::string>{"2", "3", "4"}));

    journal.clear();
    // Zero and unreadable text are dropped before any event is raised.
    speed.AddSpeedPoint(BigNumber::Zero());
    speed.AddSpeedPoint(std::string_view("junk"));
    EXPECT_TRUE(journal.empty());
    speed.AddSpeedPoint(BigNumber(5.0));  // below the requirement: still saved
    EXPECT_EQ(journal, (std::vector<std::string>{"Gained 5", "Changed"}));
    // The 35 left from before plus 5.
    EXPECT_EQ(Stored().speed.currentSpeed, "40|0");
}

TEST_F(SpeedSystemTest, LoadingClampsTheSaveAndTakesLevelsTheSavedPointsReach) {
    SaveData saved;
    saved.speed.level = 0;
    saved.speed.highestLevel = -3;
    // With the level raised from 0 to 1, 250 points pay 100 and 115 and leave 35 at level 3. The
    // highest level is lifted along with it. No "Gained" event appears, because loading is not a
    // gain.
    saved.speed.currentSpeed = "250|0";
    SpeedSystem& speed = Start(saved);
    EXPECT_EQ(speed.Level(), 3);
    EXPECT_EQ(speed.HighestLevel(), 3);
    EXPECT_EQ(speed.CurrentSpeedPoint().ToDouble(), 35);
    EXPECT_EQ(journal, (std::vector<std::string>{"Changed", "Level 3", "Speed 2.30"}));
    EXPECT_EQ(Stored().speed.level, 3);
}

TEST_F(SpeedSystemTest, LevelsStopWhereTheRequirementLeavesTheNumberRange) {
    SaveData saved;
    saved.speed.level = 2000000000;
    saved.speed.currentSpeed = "5|400";  // a damaged save: points beyond any requirement
    SpeedSystem& speed = Start(saved);
    EXPECT_EQ(speed.Level(), SpeedSystem::kMaxLevel);
    // Starts again from the bottom so that one huge gain has to climb the whole range and stop at
    // the same cap.
    speed.SetLevel(1);
    speed.AddSpeedPoint(BigNumber(9.0, 600));
    EXPECT_EQ(speed.Level(), SpeedSystem::kMaxLevel);
    // The points held at the cap must stay below the requirement, so no further level is left
    // owing.
    EXPECT_GT(speed.RequiredSpeedPoint(), speed.CurrentSpeedPoint());
}

TEST_F(SpeedSystemTest, ResetsSetsAndRewards) {
    SaveData saved;
    saved.speed.level = 30;
    saved.speed.highestLevel = 30;
    SpeedSystem& speed = Start(saved);
    journal.clear();
    speed.ResetProgression();
    EXPECT_EQ(speed.Level(), 1);
    // A reset takes back the level but not the record of the highest one reached.
    EXPECT_EQ(speed.HighestLevel(), 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"Changed", "Level 1", "Speed 2.20"}));

    EXPECT_TRUE(speed.EnsureMinimumLevel(5));
    EXPECT_EQ(speed.Level(), 5);
    // The result says that the minimum holds, not that something changed: level 5 already
    // satisfies 3 and is not lowered.
    EXPECT_TRUE(speed.EnsureMinimumLevel(3));
    EXPECT_EQ(speed.Level(), 5);
    // Raises the record alone; the current level stays at 5.
    EXPECT_TRUE(speed.EnsureHighestLevel(40));
    EXPECT_EQ(speed.Level(), 5);
    EXPECT_EQ(speed.HighestLevelRequiredSpeedPoint().ToDouble(), Required(&config, 40));
    EXPECT_EQ(Stored().speed.highestLevel, 40);

    speed.config = nullptr;
    LogCapture log;
    EXPECT_FALSE(speed.EnsureMinimumLevel(9));
    EXPECT_TRUE(log.Contains("[SpeedSystem] SpeedConfig is required before applying a minimum-level reward."));
}

TEST_F(SpeedSystemTest, WithoutAConfigItDisablesItself) {
    LogCapture log;
    // Spawned without a setup callback, so the config is still null at the first frame.
    SceneObject& o = Spawn<SaveSystem, SpeedSystem>("Services");
    Step();
    EXPECT_TRUE(log.Contains("[SpeedSystem] Assign Speed Config.", LogLevel::Error));
    EXPECT_FALSE(o.GetComponent<SpeedSystem>()->Enabled());
}

TEST(GameplayContentTest, ShippedTuningAndCatalogs) {
    RegisterGameTypes();
    Content content(CLACKRUN_SOURCE_DIR "/content");
    SpeedConfig* config = content.Load<SpeedConfig>("Data/SpeedConfig");
    ASSERT_NE(config, nullptr);
    // The shipped data must agree with the code's default formula at this level.
    EXPECT_EQ(Required(config, 5), 175);
}

}  // namespace
}  // namespace clackrun::testing
