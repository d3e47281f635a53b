/*
 * Checks that the open HUD follows the speed, Wins, rebirth and trail systems through their change
 * events, and that a playing Wins toast holds back the Wins counter. StartServices has to come
 * before OpenHud: without the systems the HUD logs an error and keeps its template text. A closed
 * HUD drops its handlers, so it shows stale values until it is opened again and reads the current
 * ones.
 */
#include <gtest/gtest.h>

#include "../ShippedScreenFixture.h"
#include "engine/core/Log.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/rebirth/RebirthSystem.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/trail/TrailSystem.h"
#include "library/gui/GUIController.h"
#include "publisher/ads/AdManager.h"
#include "publisher/remote_config/RemoteConfigManager.h"
#include "ui/hud/HUDGUI.h"
#include "ui/hud/WinsToastFX.h"

namespace clackrun::testing {
namespace {

// The shipped HUD over the real speed and Wins services.
class HUDProgressionTest : public ShippedScreenTest {
protected:
    void StartServices() {
        Spawn<SaveSystem, SpeedSystem, WinsSystem, MultiplierSystem, RebirthSystem, TrailSystem>(
            "Services", [&](SceneObject& root) {
                // Speed runs on the fixture's default config, whose requirements the tests count
                // on: 100, 115 and 132 points for levels 1 to 3.
                root.GetComponent<SpeedSystem>()->config = config;
                root.GetComponent<RebirthSystem>()->config = shipped->Load<RebirthConfig>("Data/RebirthConfig");
                root.GetComponent<TrailSystem>()->trailList = shipped->Load<TrailList>("Data/Trails/TrailList");
            });
        Step();
    }
    HUDGUI& OpenHud() {
        HUDGUI* hud = GUIController::Ins()->Open<HUDGUI>();
        EXPECT_NE(hud, nullptr);
        Step();
        return *hud;
    }

    SpeedConfig config;
};

TEST_F(HUDProgressionTest, CountersFollowTheirSystemsWhileOpen) {
    StartServices();
    HUDGUI& hud = OpenHud();
    EXPECT_EQ(hud.levelText->GetText(), "Level 1");
    EXPECT_EQ(hud.speedProgressText->GetText(), "0 / 100");
    EXPECT_EQ(hud.addSpeedText->GetText(), "+100");

    SpeedSystem::Ins()->AddSpeedPoint(BigNumber(140));  // one level up, 40 of 115 into the next
    WinsSystem::Ins()->AddWins(1500);
    // No Step comes between the change and the read: the counters are updated as soon as the
    // systems change.
    EXPECT_EQ(hud.levelText->GetText(), "Level 2");
    EXPECT_EQ(hud.speedProgressText->GetText(), "40 / 115");
    EXPECT_EQ(hud.addSpeedText->GetText(), "+115");
    EXPECT_EQ(hud.winsText->GetText(), "1.5K");
    EXPECT_EQ(hud.rebirthMultiplierText->GetText(), "x1");
    RebirthSystem::Ins()->SetRebirthCount(2);
    EXPECT_EQ(hud.rebirthMultiplierText->GetText(), "x3");
    EXPECT_EQ(hud.trailsMultiplierText->GetText(), "x1");
    TrailSystem::Ins()->GrantAndEquipTrail("trail_03");  // x1.5
    EXPECT_EQ(hud.trailsMultiplierText->GetText(), "x1.5");

    // Closed, it stops listening; opened again, it shows the balance as it is now.
    GUIController::Ins()->Close<HUDGUI>();
    Step(30);
    EXPECT_EQ(SpeedSystem::Ins()->SpeedChanged.Count(), 0u);
    EXPECT_EQ(WinsSystem::Ins()->WinsChanged.Count(), 0u);
    EXPECT_EQ(RebirthSystem::Ins()->OnRebirthCountChanged.Count(), 0u);
    EXPECT_EQ(TrailSystem::Ins()->EquippedTrailChanged.Count(), 0u);
    // The balance goes from 1500 to 2000 unheard, so the text stays at 1.5K until the HUD is
    // opened again.
    WinsSystem::Ins()->AddWins(500);
    EXPECT_EQ(hud.winsText->GetText(), "1.5K");
    OpenHud();
    EXPECT_EQ(hud.winsText->GetText(), "2K");
    EXPECT_EQ(SpeedSystem::Ins()->SpeedChanged.Count(), 1u) << "configuring again never doubles a handler";
}

TEST_F(HUDProgressionTest, WinsChangesDuringAToastWaitForItsLastIcon) {
    StartServices();
    HUDGUI& hud = OpenHud();
    const std::string before = hud.winsText->GetText();
    auto landToast = [&] {
        // The limit of 600 frames turns a toast that never lands into a failure and not an endless
        // loop.
        for (int i = 0; i < 600 && WinsToastFX::IsPlayingGlobal(); ++i) Step();
        ASSERT_FALSE(WinsToastFX::IsPlayingGlobal());
    };

    WinsToastFX::ShowWinsGlobal("1500");
    ASSERT_TRUE(WinsToastFX::IsPlayingGlobal());
    WinsSystem::Ins()->AddWins(1000);
    WinsSystem::Ins()->AddWins(500);  // two changes, one refresh with the latest balance
    Step(5);
    EXPECT_EQ(hud.winsText->GetText(), before);
    landToast();
    EXPECT_EQ(hud.winsText->GetText(), "1.5K");

    // A full refresh shows the balance even while a toast plays.
    WinsToastFX::ShowWinsGlobal("500");
    WinsSystem::Ins()->AddWins(500);
    EXPECT_EQ(hud.winsText->GetText(), "1.5K");
    // RefreshHUD does not wait for the toast: 1500 + 500 shows as 2K at once.
    hud.RefreshHUD();
    EXPECT_EQ(hud.winsText->GetText(), "2K");

    // Closing forgets a pending refresh; opening again shows the balance as it is.
    WinsSystem::Ins()->AddWins(1000);
    GUIController::Ins()->Close<HUDGUI>();
    Step(30);
    // The toast has landed after this; a refresh still pending from before the close would have
    // turned the text into 3K.
    landToast();
    EXPECT_EQ(hud.winsText->GetText(), "2K");
    OpenHud();
    EXPECT_EQ(hud.winsText->GetText(), "3K");
}

TEST_F(HUDProgressionTest, WithoutTheServicesItSaysSoAndShowsTheTemplate) {
    LogCapture log;
    HUDGUI& hud = OpenHud();
    EXPECT_TRUE(log.Contains("[HUDGUI] Persistent progression systems are not ready.", LogLevel::Error));
    // This is the template's own text, as no system has supplied a level.
    EXPECT_EQ(hud.levelText->GetText(), "Level 1");
}

TEST_F(HUDProgressionTest, TheAddSpeedAdPaysTheHighestLevelsRequirementEvenWithTheHudGone) {
    StartServices();
    AdManager& ads = *Spawn<RemoteConfigManager, AdManager>("Publisher").GetComponent<AdManager>();
    ASSERT_TRUE(StepUntil([&] { return ads.IsAOAShowed() && ads.IsRewardedReady(); }));
    HUDGUI& hud = OpenHud();
    SpeedSystem& speed = *SpeedSystem::Ins();
    speed.AddSpeedPoint(BigNumber(100 + 115 + 10));  // level 3, 10 points in
    hud.OnAddSpeedClicked();
    Step();
    // The HUD goes away while the ad has yet to pay out, so the reward must not depend on it.
    SceneObject::Destroy(hud.Owner());
    ASSERT_TRUE(StepUntil([&] { return speed.Level() > 3; }, 20));
    EXPECT_EQ(speed.Level(), 4);  // 10 + 132 points pass level 3's 132
    // Level 2's 115 would not have been enough: 10 + 115 is 125, short of 132. With 132 paid the
    // total is 142, which leaves 10 after the level up.
    EXPECT_EQ(speed.CurrentSpeedPoint().ToDouble(), 10);
}

}  // namespace
}  // namespace clackrun::testing
