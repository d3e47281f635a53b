/*
 * Tests how speed points are earned. BonusSpeedPointSystem derives the effective tier from the
 * saved choice and the Wins balance, and SpeedGainSystem multiplies that tier's base by the active
 * factors and pays it at an interval while the player moves or uses a treadmill. Start stores the
 * save, spawns the services and the world, and runs a step before it initializes the bonus system
 * and then the gain system that reads from it. Payments are collected in gains and podium updates
 * are counted in refreshes.
 */
#include "gameplay/speed/SpeedGainSystem.h"

#include <gtest/gtest.h>

#include "../GameplayFixture.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/speed/BonusSpeedPointConfig.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/world_objects/BonusPodium.h"
#include "gameplay/world_objects/Treadmill.h"

namespace clackrun::testing {
namespace {

// T1 0 Wins base 1, T2 10 base 2, T3 10 base 3, T4 50 base 5.
class SpeedGainTest : public GameplayTest {
protected:
    void Start(const char* savedTier = "tier_01", int savedWins = 0) {
        tiers.entries = {
            {"tier_01", "", "0", "1"}, {"T2", "", "10", "2"}, {"T3", "", "10", "3"}, {"T4", "", "50", "5"}};
        SaveData data;
        data.economy.selectedWinsSpeedBonusTierId = savedTier;
        data.economy.wins = std::to_string(savedWins) + "|0";
        // Has to precede the spawn, so that SaveSystem finds this tier and balance when it loads.
        StoreSave(data);
        SceneObject& s = Spawn<SaveSystem, WinsSystem, SpeedSystem, MultiplierSystem>(
            "Services", [&](SceneObject& root) { root.GetComponent<SpeedSystem>()->config = config; });
        SceneObject& w =
            Spawn<BonusSpeedPointSystem, SpeedGainSystem, BonusPodium, Treadmill>("World", [&](SceneObject& root) {
                root.GetComponent<BonusSpeedPointSystem>()->speedPointConfig = tiers;
                root.GetComponent<BonusSpeedPointSystem>()->podiums = {root.GetComponent<BonusPodium>()};
                root.GetComponent<BonusPodium>()->tierId = "T4";
            });
        Step();
        save = s.GetComponent<SaveSystem>();
        wins = s.GetComponent<WinsSystem>();
        speed = s.GetComponent<SpeedSystem>();
        multipliers = s.GetComponent<MultiplierSystem>();
        bonus = w.GetComponent<BonusSpeedPointSystem>();
        gain = w.GetComponent<SpeedGainSystem>();
        podium = w.GetComponent<BonusPodium>();
        treadmill = w.GetComponent<Treadmill>();
        // Hooked up before Initialize, so refreshes during binding count as well. Tests therefore
        // compare against a count taken just before the action, not against zero.
        podium->ViewRefreshed.Add([this] { ++refreshes; });
        ASSERT_TRUE(bonus->Initialize(wins, save));
        ASSERT_TRUE(gain->Initialize(bonus, speed, multipliers));
        gain->SpeedPointGained.Add([this](BigNumber v) { gains.push_back(v.ToDouble()); });
    }

    SpeedConfig config;
    BonusSpeedPointConfig tiers;
    SaveSystem* save = nullptr;
    WinsSystem* wins = nullptr;
    SpeedSystem* speed = nullptr;
    MultiplierSystem* multipliers = nullptr;
    BonusSpeedPointSystem* bonus = nullptr;
    SpeedGainSystem* gain = nullptr;
    BonusPodium* podium = nullptr;
    Treadmill* treadmill = nullptr;
    std::vector<double> gains;
    int refreshes = 0;
};

TEST_F(SpeedGainTest, PaysWhileMovingAtTheLevelIntervalAndDropsLeftoverTime) {
    Start();
    Step(60);
    EXPECT_TRUE(gains.empty());  // standing still
    gain->SetMovingActive(true);
    int frames = 0;
    while (gains.empty()) {
        Step();
        ++frames;
    }
    // The interval at level 1 is 0.5 s, which is 30 frames at 60 per second; one extra is allowed
    // for rounding in the summed frame times.
    EXPECT_TRUE(frames == 30 || frames == 31) << frames;
    Step(29);
    gain->SetMovingActive(false);  // stopping just short loses the time
    Step();
    gain->SetMovingActive(true);
    // Had the earlier 29 frames been kept, 29 + 20 = 49 would have passed the 30 needed and paid a
    // second time.
    Step(20);
    EXPECT_EQ(gains.size(), 1u);

    gains.clear();
    // Two seconds hold four intervals of 0.5 s, yet a single gain is paid and the rest is not
    // caught up.
    runtime->Frame(2.0);  // one long frame: one gain
    EXPECT_EQ(gains.size(), 1u);
}

TEST_F(SpeedGainTest, TreadmillIntervalAndFactorsMultiply) {
    Start("T2", 10);
    multipliers->SetMultiplier("rebirth", 1.5f);
    treadmill->speedPointMultiplier = 2;
    bonus->TrySelectTier("T3");
    gain->EnterTreadmill(treadmill);  // gains standing still
    // Sixteen frames are about 0.27 s, too short for the 0.5 s level interval, so this payment
    // shows the treadmill's own shorter one. The amount is base 3 of T3 x 1.5 rebirth x 2
    // treadmill = 9.
    Step(16);
    EXPECT_EQ(gains, std::vector<double>{9});
    // Only the treadmill in use can end its own use; an exit for another one, or for null, is
    // ignored.
    gain->ExitTreadmill(nullptr);
    EXPECT_TRUE(gain->IsUsingTreadmill());
    gain->ExitTreadmill(treadmill);
    EXPECT_FALSE(gain->IsGainActive());
    EXPECT_FLOAT_EQ(gain->CurrentSecondsPerGain(), 0.5f);
}

TEST_F(SpeedGainTest, TheSavedTierHoldsWhileTheBalanceReachesIt) {
    // T4 needs 50 and the balance is 20, so the highest requirement within reach, 10, decides
    // instead. The saved choice is kept for later.
    Start("T4", 20);
    EXPECT_EQ(bonus->EffectiveTierId(), "T2");  // first of the two tiers needing 10
    EXPECT_EQ(bonus->SavedTierId(), "T4");
    // 20 + 40 = 60 reaches T4's 50, and spending 40 drops back to 20. The effective tier follows
    // the balance both ways without the saved id being rewritten.
    wins->AddWins(BigNumber(40.0));
    EXPECT_EQ(bonus->EffectiveTierId(), "T4");
    EXPECT_TRUE(podium->IsSelected());
    int before = refreshes;
    ASSERT_TRUE(wins->TrySpend(BigNumber(40.0)));
    EXPECT_EQ(bonus->EffectiveTierId(), "T2");
    EXPECT_GT(refreshes, before);
    EXPECT_EQ(Stored().economy.selectedWinsSpeedBonusTierId, "T4");

    EXPECT_FALSE(bonus->TrySelectTier("T4"));    // locked
    EXPECT_FALSE(bonus->TrySelectTier("nope"));  // absent
    int saved = 0;
    bonus->SavedTierChanged.Add([&](std::string) { ++saved; });
    // Tier ids are matched without regard to case or surrounding spaces, and the id is stored in
    // its configured spelling.
    EXPECT_TRUE(bonus->TrySelectTier(" tier_01 "));
    EXPECT_TRUE(bonus->TrySelectTier("TIER_01"));  // again: no save, still a refresh
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(Stored().economy.selectedWinsSpeedBonusTierId, "tier_01");
    wins->AddWins(BigNumber(100.0));
    EXPECT_EQ(bonus->EffectiveTierId(), "tier_01");  // a reachable choice stays at any balance

    // Shutdown also unbinds the podiums, and later selections are refused.
    bonus->Shutdown();
    EXPECT_EQ(podium->PointSystem(), nullptr);
    EXPECT_FALSE(bonus->TrySelectTier("T2"));
}

TEST_F(SpeedGainTest, BindingFailuresAndTrainingMilestones) {
    Start();
    LogCapture log;
    EXPECT_FALSE(gain->Initialize(bonus, nullptr, multipliers));
    EXPECT_TRUE(
        log.Contains("[SpeedGainSystem] BonusSpeedPointSystem, SpeedSystem and MultiplierSystem are required."));
    // One podium naming an unknown tier is enough to fail the whole binding, and the component
    // disables itself.
    podium->tierId = "absent";
    EXPECT_FALSE(bonus->Initialize(wins, save));
    EXPECT_FALSE(bonus->Enabled());

    std::vector<int> milestones;
    // Each result feeds the next call until 200 is reached. The figures fit steps of 1 up to 10,
    // of 5 up to 100 and of 10 up to 200: 10 + 18 + 10 = 38 milestones.
    for (int last = 0; last < 200;) milestones.push_back(last = SpeedGainSystem::GetNextTrainingMinute(last));
    EXPECT_EQ(milestones.size(), 38u);
    EXPECT_EQ(milestones[10], 15);
    EXPECT_EQ(milestones[27], 100);
    // The last milestone returns itself, so a caller looping on this must stop at 200 or it never
    // ends.
    EXPECT_EQ(SpeedGainSystem::GetNextTrainingMinute(200), 200);
}

}  // namespace
}  // namespace clackrun::testing
