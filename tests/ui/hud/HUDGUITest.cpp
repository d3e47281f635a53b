/*
 * Runs the shipped HUD without starting the progression services: values are pushed in through its
 * Show calls, and the text and bar are read back. Other tests cover opening and closing by GUI
 * action, linking the HUD's blink overlay to the current world, and the loader's wait for the
 * loading screen. The shipped content has to be current before the HUD is first fetched, which
 * SetUp sees to.
 */
#include "ui/hud/HUDGUI.h"

#include <gtest/gtest.h>

#include "../UiFixture.h"
#include "app/AppManager.h"
#include "app/world/WorldContext.h"
#include "engine/core/Log.h"
#include "library/gui/GUIController.h"
#include "publisher/loading/LoadingGUI.h"
#include "support/teleport/TeleportPresentationSystem.h"
#include "ui/hud/HUDLoader.h"
#include "ui/teleport/TeleportGUI.h"

namespace clackrun::testing {
namespace {

// The HUD as shipped, from the game's own content folder.
class HUDGUITest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        shipped = std::make_unique<Content>(std::filesystem::path(CLACKRUN_SOURCE_DIR) / "content");
        Content::SetCurrent(shipped.get());
    }
    // The content is freed last so that it outlives whatever the base takes down.
    void TearDown() override {
        GameUiTest::TearDown();
        shipped.reset();
    }
    // Gives the HUD whether it is open or closed, so a test that cares must check
    // ActiveInHierarchy.
    HUDGUI* Hud() { return GUIController::Ins()->GetGUI<HUDGUI>(); }

    std::unique_ptr<Content> shipped;
};

TEST_F(HUDGUITest, TheShippedTemplateWiresEveryCounter) {
    HUDGUI* hud = Hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->levelText && hud->speedProgressText && hud->winsText && hud->levelBarFill);
    EXPECT_TRUE(hud->rebirthMultiplierText && hud->trailsMultiplierText && hud->addSpeedText && hud->addSpeedButton);
    ASSERT_TRUE(hud->speedPointFX);
    EXPECT_TRUE(hud->speedPointFX->IsPopupPrefabUsableForHud());
    EXPECT_EQ(hud->levelBarFill->type, ImageType::Filled);
    EXPECT_EQ(hud->levelBarFill->fillOrigin, 0);
}

TEST_F(HUDGUITest, CountersReadAsDesigned) {
    HUDGUI& hud = *Hud();
    // The bar takes its own ratio and does not work it out from the points: 1500 of 3200 would be
    // about 0.47, but the 1.7 passed in is cut to 1, and the -0.5 below is raised to 0.
    hud.ShowSpeed(12, BigNumber(1500), BigNumber(3200), 1.7f);
    EXPECT_EQ(hud.levelText->GetText(), "Level 12");
    EXPECT_EQ(hud.speedProgressText->GetText(), "1.5K / 3.2K");
    EXPECT_EQ(hud.levelBarFill->fillAmount, 1);
    hud.ShowSpeed(1, BigNumber(0), BigNumber(100), -0.5f);
    EXPECT_EQ(hud.levelBarFill->fillAmount, 0);
    hud.ShowAddSpeedAmount(BigNumber(3250));
    EXPECT_EQ(hud.addSpeedText->GetText(), "+3.25K");
    hud.ShowWins("1.5K");
    EXPECT_EQ(hud.winsText->GetText(), "1.5K");
}

TEST_F(HUDGUITest, MultipliersNeverReadBelowOne) {
    struct Case {
        const char* format;
        float value;
        const char* text;
    };
    // At most two decimals are kept (1.234 gives x1.23) and a value under 1 is raised to it (0.4
    // gives x1). A blank format ignores the value, here 7, and gives the fallback text in the
    // third argument.
    for (Case c :
         {Case{"x{0:0.##}", 1.5f, "x1.5"}, Case{"x{0:0.##}", 2, "x2"}, Case{"x{0:0.##}", 1.25f, "x1.25"},
          Case{"x{0:0.##}", 1.234f, "x1.23"}, Case{"x{0:0.##}", 0.4f, "x1"}, Case{"  ", 7, "x1"}, Case{"", 7, "x1"}}) {
        EXPECT_EQ(HUDGUI::MultiplierText(c.format, c.value, "x1"), c.text) << c.format << " " << c.value;
    }
    HUDGUI& hud = *Hud();
    hud.ShowRebirthMultiplier(0.5f);
    hud.ShowTrailsMultiplier(3);
    EXPECT_EQ(hud.rebirthMultiplierText->GetText(), "x1");
    EXPECT_EQ(hud.trailsMultiplierText->GetText(), "x3");
}

TEST_F(HUDGUITest, GuiActionsOpenAndCloseTheHud) {
    HUDGUI::ExecuteGuiAction(GUIId::HUD, GUIAction::Open);
    ASSERT_NE(Hud(), nullptr);
    EXPECT_TRUE(Hud()->Owner().ActiveInHierarchy());
    // Closing another id, or a raw value cast to one, must leave the HUD open.
    HUDGUI::ExecuteGuiAction(GUIId::Loading, GUIAction::Close);
    HUDGUI::ExecuteGuiAction(static_cast<GUIId>(5), GUIAction::Close);
    EXPECT_TRUE(Hud()->Owner().ActiveInHierarchy());
    HUDGUI::ExecuteGuiAction(GUIId::HUD, GUIAction::Close);
    EXPECT_FALSE(Hud()->Owner().ActiveInHierarchy());
}

TEST_F(HUDGUITest, TheTeleportButtonOpensTheScreenAndEveryNewWorldGetsTheBlink) {
    // This world exists before the HUD opens, so opening has to link it. The second one comes
    // later and is linked through ActiveWorldChanged.
    SceneObject& first = SceneObject::Create("FirstWorld");
    TeleportPresentationSystem& firstBlink = first.AddComponent<TeleportPresentationSystem>();
    HUDGUI::ExecuteGuiAction(GUIId::HUD, GUIAction::Open);
    ASSERT_TRUE(Hud()->teleportButton && Hud()->TeleportBlinkOverlay());
    EXPECT_EQ(firstBlink.BlinkScreen(), Hud()->TeleportBlinkOverlay());

    SceneObject::Destroy(first);
    Step();
    SceneObject& second = SceneObject::Create("SecondWorld");
    TeleportPresentationSystem& secondBlink = second.AddComponent<TeleportPresentationSystem>();
    WorldContext& world = second.AddComponent<WorldContext>();
    AppManager::ActiveWorldChanged.Raise(&world);
    EXPECT_EQ(secondBlink.BlinkScreen(), Hud()->TeleportBlinkOverlay()) << "the HUD outlives worlds";

    Hud()->teleportButton->Press();
    BaseGUI* teleport = GUIController::Ins()->GetGUI<TeleportGUI>();
    ASSERT_NE(teleport, nullptr);
    EXPECT_TRUE(teleport->Owner().ActiveInHierarchy());
}

TEST_F(HUDGUITest, TheLoaderOpensTheHudAFrameAfterItsFirstFrameOnceLoadingIsOver) {
    SceneObject& loadingObject = SceneObject::Create("Loading");
    loadingObject.AddComponent<LoadingGUI>();
    SceneObject& loaderObject = SceneObject::Create("HUDLoader");
    loaderObject.AddComponent<HUDLoader>();
    // Looks in the scene by path because GetGUI hands out a HUD even when nothing has opened one;
    // no such object counts as not open.
    auto opened = [] {
        SceneObject* root = SceneObject::Find("[JV Extension] GUIController/HUDGUI");
        return root && root->ActiveInHierarchy();
    };
    Step();  // first frame
    EXPECT_FALSE(opened());
    Step(3);
    EXPECT_FALSE(opened()) << "waits for the loading screen";
    // Once the loading screen is inactive, a single step is enough for the waiting loader to open
    // the HUD.
    loadingObject.SetActive(false);
    Step();
    EXPECT_TRUE(opened());
}

TEST_F(HUDGUITest, WithNoLoadingScreenTheLoaderOpensOnTheSecondFrame) {
    SceneObject::Create("HUDLoader").AddComponent<HUDLoader>();
    auto opened = [] {
        SceneObject* root = SceneObject::Find("[JV Extension] GUIController/HUDGUI");
        return root && root->ActiveInHierarchy();
    };
    Step();
    EXPECT_FALSE(opened());
    // The first frame passes without a HUD even when there is nothing to wait for.
    Step();
    EXPECT_TRUE(opened());
}

TEST_F(HUDGUITest, TheLoaderSaysWhenThereIsNoHudTemplate) {
    Content empty(folder.Path());
    Content::SetCurrent(&empty);
    LogCapture log;
    SceneObject::Create("HUDLoader").AddComponent<HUDLoader>().OpenHUD();
    EXPECT_TRUE(
        log.Contains("[HUDLoader] Cannot open HUDGUI. Put HUDGUI prefab under Resources/GUI.", LogLevel::Error));
    // Put back before the test ends, since the current content is a plain pointer to a local that
    // is about to go.
    Content::SetCurrent(shipped.get());
}

}  // namespace
}  // namespace clackrun::testing
