#include <gtest/gtest.h>

#include "../../ui/ShippedScreenFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/rebirth/RebirthSystem.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/trail/TrailSystem.h"
#include "library/gui/GUIController.h"
#include "support/hints/RebirthHintView.h"
#include "support/hints/TrailHintView.h"
#include "support/tutorial/StarterTutorial.h"
#include "ui/hud/HUDGUI.h"

namespace clackrun::testing {
namespace {

// The two self-deciding markers over the real services, with a trail catalog
// of the test's own: a free trail (owned from the start), one the shop never
// lists, and one for 20 Wins.
class HintMarkersTest : public ShippedScreenTest {
protected:
    void SetUp() override {
        ShippedScreenTest::SetUp();
        Add(breeze, "breeze", "0", 0);
        Add(secret, "secret", "0", 3);
        secret.showInShop = false;
        Add(lava, "lava", "20", 0);
    }
    void Add(TrailData& trail, const char* id, const char* wins, int ads) {
        trail.ID = id;
        trail.winsCost = wins;
        trail.requiredAds = ads;
        list.Datas.emplace_back(&trail);
    }
    void StartServices(bool tutorialDone) {
        SaveData saved;
        saved.tutorial.starterTutorialCompleted = tutorialDone;
        StoreSave(saved);
        Spawn<SaveSystem, SpeedSystem, WinsSystem, MultiplierSystem, RebirthSystem, TrailSystem>(
            "Services", [&](SceneObject& root) {
                root.GetComponent<SpeedSystem>()->config = &config;
                root.GetComponent<RebirthSystem>()->config = shipped->Load<RebirthConfig>("Data/RebirthConfig");
                root.GetComponent<TrailSystem>()->trailList = &list;
            });
        Step();
    }
    template <class T>
    T& Marker() {
        SceneObject& button = SceneObject::Create("Button");
        EnsureRect(button);
        SceneObject& object = SceneObject::Create("Hint", &button.GetTransform());
        EnsureRect(object);
        object.AddComponent<Image>();
        return object.AddComponent<T>();
    }
    void FinishTutorial() {
        SaveSystem::Ins()->GetDataForWrite().tutorial.starterTutorialCompleted = true;
        StarterTutorial::CompletedChanged.Raise();
    }

    SpeedConfig config;
    TrailData breeze, secret, lava;
    TrailList list;
};

TEST_F(HintMarkersTest, TheRebirthMarkerShowsWhileARebirthIsPossible) {
    StartServices(true);
    auto& hint = Marker<RebirthHintView>();
    EXPECT_FALSE(hint.IsVisible());
    SpeedSystem::Ins()->SetLevel(15);  // the first rebirth's level
    EXPECT_TRUE(hint.IsVisible());
    EXPECT_TRUE(hint.Owner().ActiveSelf()) << "it never deactivates its own object";
    RebirthSystem::Ins()->SetRebirthCount(1);  // the next one asks for more
    EXPECT_FALSE(hint.IsVisible());
    EXPECT_TRUE(hint.Owner().ActiveSelf());
    EXPECT_FALSE(hint.hintImage->Enabled());

    hint.SetEnabled(false);
    EXPECT_EQ(SpeedSystem::Ins()->LevelChanged.Count(), 0u) << "disabled, it listens to nothing";
    EXPECT_EQ(RebirthSystem::Ins()->OnRebirthCountChanged.Count(), 0u);
    EXPECT_EQ(hint.rebirthSystem.Get(), nullptr);
}

TEST_F(HintMarkersTest, TheTrailMarkerCountsOnlyShopTrailsThatAreUnownedAndAffordable) {
    StartServices(true);
    auto& hint = Marker<TrailHintView>();
    EXPECT_FALSE(hint.HasAffordableUnownedTrail()) << "the free trail is owned, the hidden one never counts";
    WinsSystem::Ins()->AddWins(19);
    EXPECT_FALSE(hint.IsVisible());
    WinsSystem::Ins()->AddWins(1);
    EXPECT_TRUE(hint.IsVisible());
    ASSERT_TRUE(TrailSystem::Ins()->TryBuyTrail("lava"));
    EXPECT_FALSE(hint.IsVisible()) << "bought: nothing left to point at";

    secret.showInShop = true;  // sold for ads only, so it costs no Wins
    ASSERT_TRUE(WinsSystem::Ins()->CurrentWins().IsZero());
    EXPECT_TRUE(hint.HasAffordableUnownedTrail()) << "an unowned shop trail for 0 Wins always counts";
}

TEST_F(HintMarkersTest, BothWaitForTheTutorialAndRefreshAsSoonAsItFinishes) {
    StartServices(false);
    SpeedSystem::Ins()->SetLevel(15);
    WinsSystem::Ins()->AddWins(50);
    auto& rebirth = Marker<RebirthHintView>();
    auto& trail = Marker<TrailHintView>();
    EXPECT_FALSE(rebirth.IsVisible());
    EXPECT_FALSE(trail.IsVisible());
    FinishTutorial();
    EXPECT_TRUE(rebirth.IsVisible());
    EXPECT_TRUE(trail.IsVisible());

    rebirth.requireStarterTutorialCompleted = false;
    SaveSystem::Ins()->GetDataForWrite().tutorial.starterTutorialCompleted = false;
    StarterTutorial::CompletedChanged.Raise();  // a reset
    EXPECT_TRUE(rebirth.IsVisible()) << "not waiting for the tutorial";
    EXPECT_FALSE(trail.IsVisible());
}

TEST_F(HintMarkersTest, TheTutorialCountsAsFinishedByAnyOfItsThreeMarks) {
    StartServices(false);
    auto& hint = Marker<RebirthHintView>();
    TutorialSaveDataQZL& tutorial = SaveSystem::Ins()->Data().tutorial;
    EXPECT_FALSE(hint.IsStarterTutorialCompleted());
    tutorial.basicPathState = "COMPLETED";
    EXPECT_TRUE(hint.IsStarterTutorialCompleted());
    tutorial.basicPathState = "started";
    tutorial.completedGuideIds = {"basic_path_tutorial"};
    EXPECT_TRUE(hint.IsStarterTutorialCompleted());
}

TEST_F(HintMarkersTest, AMarkerWhoseBindingFailedStaysHiddenAndOff) {
    LogCapture log;
    Spawn<SaveSystem, WinsSystem>("Services");  // no speed, rebirth or trail service
    Step();
    auto& rebirth = Marker<RebirthHintView>();
    auto& trail = Marker<TrailHintView>();
    EXPECT_TRUE(
        log.Contains("[RebirthHintView] SaveSystem, SpeedSystem and RebirthSystem are required.", LogLevel::Error));
    EXPECT_TRUE(log.Contains("[TrailHintView] SaveSystem, WinsSystem and TrailSystem are required.", LogLevel::Error));
    for (TutorialGatedHintView* hint :
         {static_cast<TutorialGatedHintView*>(&rebirth), static_cast<TutorialGatedHintView*>(&trail)}) {
        EXPECT_FALSE(hint->Enabled());
        EXPECT_FALSE(hint->IsVisible());
    }
    EXPECT_EQ(WinsSystem::Ins()->WinsChanged.Count(), 0u) << "a failed binding keeps no subscription";
    SaveSystem::Ins()->GetDataForWrite().tutorial.starterTutorialCompleted = true;
    StarterTutorial::CompletedChanged.Raise();
    WinsSystem::Ins()->AddWins(100);
    EXPECT_FALSE(rebirth.IsVisible());
    EXPECT_FALSE(trail.IsVisible());
}

TEST_F(HintMarkersTest, TheShippedHudCarriesBothMarkersOnTheirButtons) {
    StartServices(true);
    HUDGUI* hud = GUIController::Ins()->Open<HUDGUI>();
    ASSERT_NE(hud, nullptr);
    Step();
    auto* rebirth = hud->rebirthButton->Owner().GetComponentInChildren<RebirthHintView>(true);
    auto* trail = hud->trailsButton->Owner().GetComponentInChildren<TrailHintView>(true);
    ASSERT_NE(rebirth, nullptr);
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(rebirth->IsVisible());
    EXPECT_FALSE(trail->IsVisible());
    SpeedSystem::Ins()->SetLevel(15);
    WinsSystem::Ins()->AddWins(20);
    Step();
    EXPECT_TRUE(rebirth->IsVisible());
    EXPECT_TRUE(trail->IsVisible());
    EXPECT_NE(rebirth->hintImage->sprite.Get(), nullptr);
}

}  // namespace
}  // namespace clackrun::testing
