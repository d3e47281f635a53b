/*
 * Drives the rebirth screen over a live world, with the systems for rebirth, speed and ads behind
 * it. A rebirth is reached by level through the main button, or by paying watched-ad credits
 * through the skip button. The screen follows changes in those systems, whoever makes them, and
 * closes once a rebirth has been performed. Tests set the systems' state directly and then read
 * labels, counts and the screen's last action.
 */
#include "ui/rebirth/RebirthGUI.h"

#include <gtest/gtest.h>

#include "../../gameplay/teleport/TeleportFixture.h"
#include "engine/tween/TweenRunner.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/rebirth/RebirthSystem.h"
#include "library/gui/GUIController.h"
#include "publisher/ads/AdManager.h"
#include "publisher/remote_config/RemoteConfigManager.h"

namespace clackrun::testing {
namespace {

// The shipped screen over a bound world, the shipped ladder and the local ad provider.
class RebirthGUITest : public TeleportTest {
protected:
    void SetUp() override {
        TeleportTest::SetUp();
        TweenRunner::Install(*runtime);
    }
    RebirthGUI& Open(bool adsFill = true) {
        // Set before the ad services are spawned, so their first request already meets this
        // answer.
        services->Settings().ads.rewarded.fill = adsFill;
        services->Settings().ads.rewarded.seconds = 0.5;
        Spawn<RemoteConfigManager, AdManager, AdsSystem, RebirthSystem>("Services", [this](SceneObject& o) {
            o.GetComponent<RebirthSystem>()->config = content->Load<RebirthConfig>("Data/RebirthConfig");
        });
        world = &World(false);
        // With no ad to be had, the wait for a ready one could not succeed, so it is skipped.
        if (adsFill) {
            auto ready = [] { return AdManager::Ins()->IsAOAShowed() && AdManager::Ins()->IsRewardedReady(); };
            EXPECT_TRUE(StepUntil(ready));
        }
        RebirthGUI* screen = GUIController::Ins()->Open<RebirthGUI>();
        EXPECT_NE(screen, nullptr);
        Step();
        return *screen;
    }
    static std::string Label(const Ref<Text>& text) { return text->GetText(); }
    bool Shown(RebirthGUI& screen) { return screen.Owner().ActiveInHierarchy(); }
    // Taps skip and waits out the rewarded ad, if one shows.
    void Skip(RebirthGUI& screen) {
        screen.adsButton->Press();
        // If no ad starts, nothing is being waited for and this ends straight away, so the helper
        // also serves the test without ads.
        EXPECT_TRUE(StepUntil([] { return !AdsSystem::Ins()->IsWaitingForAd(); }, 10));
        Step(2);
    }
    int Count() { return RebirthSystem::Ins()->RebirthCount(); }

    WorldContext* world = nullptr;
};

TEST_F(RebirthGUITest, TheScreenDrawsEachStateOfTheLadder) {
    RebirthGUI& screen = Open();
    struct Case {
        int count, level, credits;
        std::string required, progress, main, skip, now, next;
        bool icon, skipShown;
    };
    // The first price is one ad, hence "0/1"; once the credits cover the price the text turns to
    // "Skip" and the ad icon goes. After 2 rebirths the multiplier reads x3 and the next x4. At 7
    // the ladder is finished, so both show x8, the goal reads "Max" and the skip button is hidden.
    for (const Case& c : {
             Case{0, 14, 0, "Reach Level 15", "14/15", "Not ready", "0/1", "x1", "x2", true, true},
             Case{0, 15, 0, "Reach Level 15", "15/15", "Rebirth!", "0/1", "x1", "x2", true, true},
             Case{2, 3, 4, "Reach Level 40", "3/40", "Not ready", "Skip", "x3", "x4", false, true},
             Case{7, 90, 0, "Max", "Max", "Max", "", "x8", "x8", false, false},
         }) {
        SCOPED_TRACE(c.required + " " + c.main);
        // No frame passes between these setters and the checks, so the screen has to redraw on the
        // change itself.
        RebirthSystem::Ins()->SetRebirthCount(c.count);
        SpeedSystem::Ins()->SetLevel(c.level);
        AdsSystem::SetWatchCount(c.credits);
        EXPECT_EQ(Label(screen.requiredLevelText), c.required);
        EXPECT_EQ(Label(screen.progressText), c.progress);
        EXPECT_EQ(Label(screen.mainButtonText), c.main);
        EXPECT_EQ(Label(screen.currentMultiplierText), c.now);
        EXPECT_EQ(Label(screen.nextMultiplierText), c.next);
        EXPECT_EQ(screen.adsIconRoot->ActiveSelf(), c.icon);
        EXPECT_EQ(screen.adsButton->Owner().ActiveSelf(), c.skipShown);
        if (c.skipShown) {
            EXPECT_EQ(Label(screen.adsButtonText), c.skip);
        }
        EXPECT_EQ(screen.mainButton->interactable, c.count < 7)
            << "the rebirth button stays tappable short of the level";
    }
    EXPECT_FLOAT_EQ(screen.progressFill->fillAmount, 1);
    RebirthConfig& config = *RebirthSystem::Ins()->Config();
    config.milestones[0].multiplier = 2.5f;
    // Editing the milestone announces nothing; setting the count is what makes the screen read it.
    // The fraction is kept in "x2.5", while whole multipliers print without decimals.
    RebirthSystem::Ins()->SetRebirthCount(0);
    EXPECT_EQ(Label(screen.nextMultiplierText), "x2.5");
}

TEST_F(RebirthGUITest, OneWatchedAdPaysTheSkipAndTheScreenCloses) {
    RebirthGUI& screen = Open();
    // Level 3 is far below the required 15, so the rebirth that follows can come from the skip
    // alone. It resets the level to 1 and uses up the credit the ad just earned.
    SpeedSystem::Ins()->SetLevel(3);
    Skip(screen);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(SpeedSystem::Ins()->Level(), 1);
    EXPECT_EQ(AdsSystem::WatchCount(), 0);
    StepSeconds(1);
    EXPECT_FALSE(Shown(screen));
    EXPECT_EQ(screen.debugLastAction, "Rebirth performed");
}

TEST_F(RebirthGUITest, AnAdThatIsNotWatchedChangesNothing) {
    RebirthGUI& screen = Open(false);
    Skip(screen);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Label(screen.adsButtonText), "0/1");
    EXPECT_TRUE(Shown(screen));
}

TEST_F(RebirthGUITest, CreditsCountTowardAPriceOfSeveralAdsAndASurplusPaysAtOnce) {
    RebirthGUI& screen = Open();
    // Raises the price to three ads. One credit shows "1/3", and a watched ad makes it "2/3",
    // still too few, so no rebirth happens.
    RebirthSystem::Ins()->Config()->milestones[0].requiredSkipAds = 3;
    AdsSystem::SetWatchCount(1);
    EXPECT_EQ(Label(screen.adsButtonText), "1/3");
    Skip(screen);
    EXPECT_EQ(Label(screen.adsButtonText), "2/3");
    EXPECT_EQ(Count(), 0);

    AdsSystem::SetWatchCount(5);
    EXPECT_EQ(Label(screen.adsButtonText), "Skip");
    screen.adsButton->Press();  // paid from the pool inside the tap
    EXPECT_EQ(Count(), 1);
    // The surplus stays in the pool: 5 credits less the price of 3 leaves 2.
    EXPECT_EQ(AdsSystem::WatchCount(), 2);
}

TEST_F(RebirthGUITest, ASkipThatCannotStartGivesTheCreditsBack) {
    RebirthGUI& screen = Open();
    AdsSystem::SetWatchCount(2);
    world->UnbindSystems();  // the rebirth is refused without a world
    screen.adsButton->Press();
    EXPECT_EQ(Count(), 0);
    // The price is one credit, so a balance of 1 would mean it was kept for a rebirth that did not
    // happen.
    EXPECT_EQ(AdsSystem::WatchCount(), 2);
    EXPECT_TRUE(Shown(screen));
    EXPECT_EQ(screen.debugLastAction, "Rebirth blocked");
}

TEST_F(RebirthGUITest, TheRebirthButtonWaitsForTheLevelAndARebirthElsewhereCloses) {
    RebirthGUI& screen = Open();
    SpeedSystem::Ins()->SetLevel(14);
    // The button accepts the tap at level 14, one short, and the refusal shows up as the last
    // action.
    screen.mainButton->Press();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(screen.debugLastAction, "Rebirth not ready");
    SpeedSystem::Ins()->SetLevel(15);
    screen.mainButton->Press();
    EXPECT_EQ(Count(), 1);

    GUIController::Ins()->Open<RebirthGUI>();
    Step();
    ASSERT_TRUE(Shown(screen));
    // Goes to the system directly, not through a button, so the screen must learn of the rebirth
    // from the system and close all the same.
    EXPECT_TRUE(RebirthSystem::Ins()->SkipRebirth());
    EXPECT_EQ(screen.debugLastAction, "Rebirth performed");
    StepSeconds(1);
    EXPECT_FALSE(Shown(screen));
}

}  // namespace
}  // namespace clackrun::testing
