/*
 * Checks the rebirth ladder as plain data, with no scene: lookups by count and by id, the
 * correction of odd milestone values, and the status object built from them. Each ladder test
 * makes its own config, so the milestone added in one cannot show up in another.
 */
#include "gameplay/rebirth/RebirthConfig.h"

#include <gtest/gtest.h>

#include <memory>

namespace clackrun::testing {
namespace {

std::unique_ptr<RebirthConfig> Ladder() {
    auto config = std::make_unique<RebirthConfig>();
    config->UseDefaultMilestones();
    return config;
}

TEST(RebirthConfigTest, ReadsTheLadderAroundEachCount) {
    auto made = Ladder();
    RebirthConfig& config = *made;
    struct Case {
        int count;
        int requiredLevel;
        float current, next;
        bool max;
    };
    // A negative count reads like 0. At 7, the top, no level is required and the next multiplier
    // repeats the current 8. Past the top, 9 still counts as max but finds no milestone, so both
    // multipliers fall back to 1.
    for (const Case& c : {Case{-2, 15, 1, 2, false}, Case{0, 15, 1, 2, false}, Case{1, 25, 2, 3, false},
                          Case{6, 125, 7, 8, false}, Case{7, 0, 8, 8, true}, Case{9, 0, 1, 1, true}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(config.GetRequiredLevelForNextRebirth(c.count), c.requiredLevel);
        EXPECT_EQ(config.GetMultiplier(c.count), c.current);
        EXPECT_EQ(config.GetNextMultiplier(c.count), c.next);
        EXPECT_EQ(config.IsMax(c.count), c.max);
    }
    EXPECT_EQ(config.GetRequiredSkipAdsForNextRebirth(7), 0);
    EXPECT_EQ(config.GetCurrentMilestone(-1), nullptr);
}

TEST(RebirthConfigTest, FindsMilestonesByTrimmedIdIgnoringCase) {
    auto made = Ladder();
    RebirthConfig& config = *made;
    EXPECT_EQ(config.GetMilestoneCountById("  REBIRTH_02 "), 2);
    EXPECT_EQ(config.GetMilestoneCountById("rebirth_99"), -1);
    EXPECT_EQ(config.GetMilestoneCountById("   "), -1);
    // Each value is corrected: the blank id becomes "rebirth", level 0 becomes 1, factor 0.5
    // becomes 1 and -3 ads become 0.
    config.AddMilestone("  ", 0, 0.5f, -3);
    const RebirthMilestone& added = config.Milestones().back();
    EXPECT_EQ(added.MilestoneId(), "rebirth");
    EXPECT_EQ(added.RequiredLevel(), 1);
    EXPECT_EQ(added.Multiplier(), 1);
    EXPECT_EQ(added.RequiredSkipAds(), 0);
}

TEST(RebirthConfigTest, StatusClampsAndReportsProgress) {
    // Arguments are count, level, required level, current multiplier, next multiplier and whether
    // it is the top.
    RebirthStatus shortOfLevel(0, 14, 15, 1, 2, false);
    EXPECT_FALSE(shortOfLevel.CanRebirth());
    EXPECT_FLOAT_EQ(shortOfLevel.Progress01(), 14.0f / 15.0f);
    // Level 200 does not help at the top, and progress reads as full although the required level
    // is 0.
    RebirthStatus atMax(7, 200, 0, 8, 3, true);
    EXPECT_FALSE(atMax.CanRebirth());
    EXPECT_EQ(atMax.Progress01(), 1);
    EXPECT_EQ(atMax.NextRebirthMultiplier(), 8);  // never below the current one
    RebirthStatus odd(-1, 0, -5, 0.5f, 0, false);
    EXPECT_EQ(odd.RebirthCount(), 0);
    EXPECT_EQ(odd.CurrentLevel(), 1);
    // Level 0 is raised to 1, which meets the negative requirement, so a rebirth is allowed.
    EXPECT_TRUE(odd.CanRebirth());
    EXPECT_EQ(odd.Progress01(), 1);
}

}  // namespace
}  // namespace clackrun::testing
