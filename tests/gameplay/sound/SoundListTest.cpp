/*
 * Loads the shipped sound and speed tier catalogs to check the entries that the game depends on,
 * then tests the play time counter. That counter adds to a total kept in the preference store and
 * reports each engagement milestone, given in minutes, once the total has passed it.
 */
#include "gameplay/sound/SoundList.h"

#include <gtest/gtest.h>

#include <limits>

#include "../GameplayFixture.h"
#include "app/GameTypes.h"
#include "engine/scene/Content.h"
#include "engine/storage/PreferenceStore.h"
#include "gameplay/sound/GameplayTime.h"
#include "gameplay/speed/BonusSpeedPointConfig.h"

namespace clackrun::testing {
namespace {

TEST(SoundListTest, ShippedCatalogsReadAsTheGameNeeds) {
    RegisterGameTypes();
    Content content(CLACKRUN_SOURCE_DIR "/content");
    SoundList* sounds = content.Load<SoundList>(SoundList::kResourcePath);
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->Count(), 8);
    ASSERT_NE(sounds->GetFirstSound(), nullptr);
    EXPECT_TRUE(sounds->GetFirstSound()->UnlockedByDefault());
    // Lookup ignores case and surrounding spaces, while a blank id finds nothing.
    SoundData* thock = sounds->GetSoundById("  THOCK ");
    ASSERT_NE(thock, nullptr);
    EXPECT_NE(thock->Clip(), nullptr);
    EXPECT_EQ(sounds->GetSoundById(" "), nullptr);
    thock->requiredAds = 0;  // no ad needed: unlocked whatever the flag says
    EXPECT_TRUE(thock->UnlockedByDefault());

    BonusSpeedPointConfig* tiers = content.Load<BonusSpeedPointConfig>("Data/BonusSpeedPointConfig");
    ASSERT_NE(tiers, nullptr);
    EXPECT_EQ(tiers->Count(), 12);
    const char* ids[] = {"tier_01", "tier_02", "tier_03", "tier_04"};
    double wins[] = {0, 3, 15, 100};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tiers->GetEntry(ids[i])->RequiredWins().ToDouble(), wins[i]) << ids[i];
}

class GameplayTimeTest : public GameplayTest {};

TEST_F(GameplayTimeTest, PlayTimeCarriesOverAndPassedMilestonesAreDropped) {
    StartAnalytics();
    prefs->SetFloat("play_time", 90);  // a minute and a half from earlier starts
    Spawn<GameplayTime>("Services", [](SceneObject& root) {
        GameplayTime& t = *root.GetComponent<GameplayTime>();
        t.updateTimer = FixedCooldownTimer(1);
        t.updateTimer.unscaledTime = true;
        t.engagementTimes = {1, 2, 3};
    });
    StepSeconds(29);
    // 90 + 29 is about 119 s, still short of the two-minute milestone. Two more seconds pass 120 s
    // and report "2". Milestone 1 was already behind at 90 s, so it is dropped without a report.
    EXPECT_TRUE(Sent("player_engagement_time").empty());  // not reported at exactly 120 s
    StepSeconds(2);
    EXPECT_EQ(Sent("player_engagement_time"), std::vector<std::string>{"2"});
    EXPECT_GT(prefs->GetFloat("play_time"), 120);
}

TEST_F(GameplayTimeTest, ADamagedStoredPlayTimeStartsAgainFromZero) {
    for (float stored : {-500.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(stored);
        // Gives each stored value a fresh start, so the second pass does not inherit the first
        // one's counter.
        NewProcess();
        prefs->SetFloat("play_time", stored);
        SceneObject& root = Spawn<GameplayTime>("Services", [](SceneObject& o) {
            GameplayTime& t = *o.GetComponent<GameplayTime>();
            t.updateTimer = FixedCooldownTimer(1);
            t.updateTimer.unscaledTime = true;
            t.engagementTimes = {1, 2};
        });
        StepSeconds(2.5);
        // Both milestones remain because the count restarts at zero, below the first minute.
        EXPECT_EQ(root.GetComponent<GameplayTime>()->engagementTimes.size(), 2u);
        // The timer ticks once a second, so after 2.5 s the total is about 2; the tolerance allows
        // one tick either way. A leftover NaN would fail this comparison too.
        EXPECT_NEAR(prefs->GetFloat("play_time"), 2, 1.01);
    }
}

}  // namespace
}  // namespace clackrun::testing
