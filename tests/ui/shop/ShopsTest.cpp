/*
 * Drives the sound shop and the skin shop through the save, ad, config and event services, and
 * checks what they show, store and report. The fixture fills both catalogs before a service is
 * spawned. A test then calls StartServices, makes a player when skins need one, builds a shop with
 * MakeShop, opens it and steps once before it reads the cards. A purchase is a click on a card,
 * which selects the item, followed by a press on the shared action button. Outcomes are read back
 * from the stored save, the sent events and a running count of rewarded ads shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/sound/SoundList.h"
#include "player/PlayerAnimationProfile.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerBody.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinController.h"
#include "player/SkinDatabase.h"
#include "publisher/ads/AdManager.h"
#include "ui/shop/ShopSkinCard.h"
#include "ui/shop/ShopSoundCard.h"
#include "ui/shop/SkinGUI.h"
#include "ui/shop/SoundGUI.h"

namespace clackrun::testing {
namespace {

// Both shops over the local ad provider, each with a card template of a lock and a
// button, on a catalog made here: the free "click", "thock" at 1 ad and "wood" at 3; skins
// "runner" (free), "ocean" at 2 ads.
class ShopsTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        TweenRunner::Install(*runtime);
        services->Settings().ads.rewarded.seconds = 0.5;
        // The bool adds 0 or 1 per ad call. Shows of another format are left out, so an ad that
        // appears by itself cannot upset the counts the tests expect.
        services->Ads().called.Add(
            [this](const AdCall& call) { shows += call.call == "show" && call.format == AdFormat::Rewarded; });
        for (auto [id, ads] : {std::pair{"click", 0}, {"thock", 1}, {"wood", 3}}) {
            // Held by unique_ptr, so the item keeps its address while the vector grows and
            // whatever refers to it stays valid for the whole test.
            auto& sound = sounds.emplace_back(std::make_unique<SoundData>());
            sound->ID = id;
            sound->requiredAds = ads;
            soundList.Datas.push_back(*sound);
        }
        controller.parameters.push_back({"Speed", AnimatorParameterType::Float});
        profile.ID = "boy";
        profile.animatorController = controller;
        for (auto [id, ads] : {std::pair{"runner", 0}, {"ocean", 2}}) {
            auto& skin = skins.emplace_back(std::make_unique<SkinData>());
            skin->ID = id;
            skin->requiredAds = ads;
            auto prefab = SceneObject::CreateDetached(id);
            prefab->GetTransform().Adopt(SceneObject::CreateDetached("Hips"));
            prefab->AddComponent<Animator>();
            prefab->MarkTemplate();
            skin->skinPrefab = *prefab;
            // Moving the unique_ptr leaves the object itself in place, so the reference the skin
            // took to it just above still holds.
            prefabs.push_back(std::move(prefab));
            skinDb.Datas.push_back(*skin);
        }
    }
    // Has to run before a test touches Shop() or presses a button, since both go through the
    // spawned services. An ASSERT in this helper leaves the helper, not the calling test, so a
    // test would go on after a failed wait.
    void StartServices() {
        Spawn<SaveSystem, RemoteConfigManager, AdManager, FirebaseLogger>("Services");
        ASSERT_TRUE(StepUntil([] { return AdManager::Ins()->IsRewardedReady(); }));
        StepSeconds(1);
        // Events sent during startup are dropped here, so Sent() in a test lists what the test
        // itself caused.
        sent.clear();
    }
    // A screen root holding the shop, a grid and a hidden card template with a lock and an
    // action button with a label.
    template <class Gui, class Card>
    Gui& MakeShop(const char* name) {
        SceneObject& root = SceneObject::Create(name);
        // The root is inactive while its parts are put together and is returned that way. Open
        // brings it up once the references below are set.
        root.SetActive(false);
        SceneObject& grid = SceneObject::Create("Grid", &root.GetTransform());
        SceneObject& card = SceneObject::Create("Template", &grid.GetTransform());
        card.AddComponent<Button>();
        SceneObject::Create("IMG_Lock", &card.GetTransform());
        SceneObject& action = SceneObject::Create("Action", &root.GetTransform());
        SceneObject& label = SceneObject::Create("Label", &action.GetTransform());
        Gui& gui = root.AddComponent<Gui>();
        gui.actionButton = action.AddComponent<Button>();
        gui.actionText = label.AddComponent<Text>();
        Card& template_ = card.AddComponent<Card>();
        // The choice must be made at compile time: the branch not taken is never instantiated, so
        // SoundGUI need not have the skin fields nor SkinGUI the sound fields. An ordinary if
        // would compile both.
        if constexpr (std::is_same_v<Gui, SoundGUI>) {
            gui.soundDatabase = soundList;
            gui.soundContentRoot = grid.GetTransform();
            gui.soundItemTemplate = template_;
        } else {
            gui.skinDatabase = skinDb;
            gui.skinContentRoot = grid.GetTransform();
            gui.skinItemTemplate = template_;
        }
        return gui;
    }
    // Builds a player that wears skins from the fixture's catalog. The shop is not handed this
    // player: MakeShop sets no such field, so the skin tests rely on the shop finding it.
    PlayerSkinController& MakePlayer() {
        SceneObject& root = SceneObject::Create("Player");
        root.SetActive(false);
        SceneObject& visual = SceneObject::Create("Visual", &root.GetTransform());
        auto& body = root.AddComponent<PlayerBody>();
        body.visualRoot = visual.GetTransform();
        auto& driver = root.AddComponent<PlayerAnimator>();
        driver.body = body;
        auto& skinController = root.AddComponent<PlayerSkinController>();
        skinController.body = body;
        skinController.animatorDriver = driver;
        skinController.visualRoot = visual.GetTransform();
        skinController.skinDatabase = skinDb;
        skinController.animationProfiles.push_back(profile);
        root.AddComponent<PlayerController>().skinSystem = skinController;
        // Activated after the wiring, so the components do not come up with their references still
        // empty. The Step then lets them run once before the test uses them.
        root.SetActive(true);
        Step();
        return skinController;
    }
    // Presses the action button and sits through whatever ad it shows.
    void Press(BaseGUI&, Ref<Button> action) {
        // The wait ends when no full-screen ad is up, so the helper also serves presses that pay
        // without an ad. Tests that must look at the moment right after the ad press the button
        // themselves, because the last second here would run past it.
        action->Press();
        StepUntil([&] { return !services->Ads().FullScreen().has_value(); }, 5);
        StepSeconds(1);  // the reward, and the next ad loads
    }
    int Shows() const { return shows; }
    ShopSaveDataQZL& Shop() { return SaveSystem::Ins()->Data().shop; }
    // Reads the stored save rather than the live data, so it also proves that the progress was
    // written. The key is compared exactly, and -1 means there is no entry, which differs from an
    // entry at 0.
    int Progress(const std::string& key) {
        for (const auto& entry : Stored().shop.adProgress) {
            if (entry.key == key) return entry.watchedAds;
        }
        return -1;
    }

    std::vector<std::unique_ptr<SoundData>> sounds;
    SoundList soundList;
    AnimatorController controller;
    PlayerAnimationProfile profile;
    std::vector<std::unique_ptr<SkinData>> skins;
    std::vector<std::unique_ptr<SceneObject>> prefabs;
    SkinDatabase skinDb;
    int shows = 0;
};

TEST_F(ShopsTest, ANewSaveOwnsTheFreeSoundsWearsTheFirstAndListsACardPerSound) {
    StartServices();
    SoundGUI& shop = MakeShop<SoundGUI, ShopSoundCard>("SoundGUI");
    shop.Open();
    Step();
    // ASSERT rather than EXPECT, because the lines below index the views and would read past the
    // end of a shorter list.
    ASSERT_EQ(shop.SoundViews().size(), 3u);
    EXPECT_EQ(shop.SoundViews()[1]->Owner().Name(), "SoundItem_thock");
    EXPECT_EQ(shop.EquippedSoundId(), "click");
    EXPECT_EQ(shop.SelectedSoundId(), "click");
    EXPECT_EQ(shop.actionText->GetText(), "Equipped");
    EXPECT_FALSE(shop.SoundViews()[0]->lockRoot->ActiveSelf());
    EXPECT_TRUE(shop.SoundViews()[1]->lockRoot->ActiveSelf());
    EXPECT_EQ(shop.GetTransform().Find("Grid")->ChildCount(), 4u) << "the template and one card per sound";
    EXPECT_FALSE(shop.IsOwnedSound("thock"));
    // An id of blanks counts as no sound, not as one that is owned.
    EXPECT_FALSE(shop.IsOwnedSound("  "));
}

TEST_F(ShopsTest, EachFinishedAdStepsASoundsProgressAndTheLastUnlocksAndEquipsIt) {
    StartServices();
    SoundGUI& shop = MakeShop<SoundGUI, ShopSoundCard>("SoundGUI");
    shop.Open();
    Step();
    shop.HandleSoundClicked(*shop.SoundViews()[2]);  // wood, 3 ads
    EXPECT_EQ(shop.actionText->GetText(), "Get");
    // For wood at 3 ads, presses 1 and 2 raise the stored count and send no event. Press 3 reaches
    // the requirement, and the event list, never cleared in the loop, then holds exactly one
    // entry.
    for (int watched = 1; watched <= 3; ++watched) {
        Press(shop, shop.actionButton);
        EXPECT_EQ(Shows(), watched);
        EXPECT_EQ(Progress("sound:wood"), watched);
        EXPECT_EQ(Sent("unlock_sound"), watched < 3 ? std::vector<std::string>{} : std::vector<std::string>{"wood"});
    }
    EXPECT_EQ(Stored().shop.equippedSoundId, "wood");
    EXPECT_EQ(shop.actionText->GetText(), "Equipped");

    // An ad that fails to show changes nothing.
    services->Settings().ads.rewarded.displayFails = true;
    shop.HandleSoundClicked(*shop.SoundViews()[1]);
    Press(shop, shop.actionButton);
    // -1 and not 0: a failed ad does not even create a progress entry.
    EXPECT_EQ(Progress("sound:thock"), -1);
    EXPECT_FALSE(shop.IsOwnedSound("thock"));
}

TEST_F(ShopsTest, StoredProgressAtOrAboveTheRequirementOwnsWithoutAnAd) {
    StartServices();
    // The stored 5 covers the catalog's 1. The key is also in another letter case than
    // "sound:thock", so this checks that the lookup ignores case.
    Shop().adProgress.push_back({"SOUND:Thock", 5});  // the requirement was lowered since
    SoundGUI& shop = MakeShop<SoundGUI, ShopSoundCard>("SoundGUI");
    shop.Open();
    Step();
    shop.HandleSoundClicked(*shop.SoundViews()[1]);
    Press(shop, shop.actionButton);
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(Stored().shop.equippedSoundId, "thock");
    EXPECT_EQ(Sent("unlock_sound"), std::vector<std::string>{"thock"});
}

TEST_F(ShopsTest, ASoundGrantedWhileTheShopIsOpenSurvivesTheShopsNextWrite) {
    StartServices();
    SoundGUI& shop = MakeShop<SoundGUI, ShopSoundCard>("SoundGUI");
    shop.Open();
    Step();
    // Granted past the shop, as the gift offers do without a link to it.
    Shop().ownedSoundIds.push_back("wood");
    // The list was changed in place behind the shop's back, so the save is told by hand that there
    // is something to write.
    SaveSystem::Ins()->MarkDirty();
    // Thock needs one ad, so a single press unlocks it and makes the shop write its owned sounds.
    // A shop that wrote a list remembered from Open would lose wood here.
    shop.HandleSoundClicked(*shop.SoundViews()[1]);
    Press(shop, shop.actionButton);
    std::vector<std::string> owned = Stored().shop.ownedSoundIds;
    EXPECT_NE(std::find(owned.begin(), owned.end(), "wood"), owned.end()) << "the gift was written away";
    EXPECT_NE(std::find(owned.begin(), owned.end(), "thock"), owned.end());
}

TEST_F(ShopsTest, AGiftGrantOwnsWithoutAdsAndAnOwnedOneOnlyEquips) {
    StartServices();
    // Both entries name thock once blanks and letter case are ignored. The stored list further
    // down shows them merged into one trimmed "Thock", followed by the free click and the granted
    // wood.
    Shop().ownedSoundIds = {" Thock ", "THOCK"};
    SoundGUI& shop = MakeShop<SoundGUI, ShopSoundCard>("SoundGUI");
    EXPECT_TRUE(shop.IsOwnedSound("thock"));
    EXPECT_TRUE(shop.GrantAndEquipSound("thock"));
    EXPECT_TRUE(shop.GrantAndEquipSound("wood"));
    // An id that is not in the catalog is refused. It sends no event, and wood stays equipped.
    EXPECT_FALSE(shop.GrantAndEquipSound("missing"));
    EXPECT_EQ(Sent("unlock_sound"), std::vector<std::string>{"wood"});
    EXPECT_EQ(Stored().shop.ownedSoundIds, (std::vector<std::string>{"Thock", "click", "wood"}));
    EXPECT_EQ(Stored().shop.equippedSoundId, "wood");
    EXPECT_EQ(Shows(), 0);
}

TEST_F(ShopsTest, ASkinAtTwoAdsUnlocksAtTheSecondAndIsWornWithItsLockShakenOff) {
    StartServices();
    PlayerSkinController& player = MakePlayer();
    SkinGUI& shop = MakeShop<SkinGUI, ShopSkinCard>("SkinGUI");
    shop.Open();
    Step();
    ASSERT_EQ(shop.SkinViews().size(), 2u);
    EXPECT_EQ(shop.SelectedSkinId(), "runner");
    shop.HandleSkinClicked(*shop.SkinViews()[1]);
    EXPECT_EQ(shop.actionText->GetText(), "Get");
    Press(shop, shop.actionButton);
    EXPECT_EQ(Progress("skin:ocean"), 1);
    EXPECT_EQ(shop.actionText->GetText(), "Get");
    EXPECT_FALSE(player.IsSkinOwned("ocean"));

    // Pressed by hand instead of through Press, whose extra second would let the unlock animation
    // finish before the test could see it running.
    shop.actionButton->Press();
    StepUntil([&] { return !services->Ads().FullScreen().has_value(); }, 5);
    // The skin is not necessarily on at the moment the ad closes, so the test steps until the
    // player wears it and then looks at the card at once.
    ASSERT_TRUE(StepUntil([&] { return player.IsSkinEquipped("ocean"); }, 2));
    ShopSkinCard& card = *shop.SkinViews()[1];
    EXPECT_TRUE(card.IsUnlockAnimating());
    StepSeconds(0.5);
    EXPECT_FALSE(card.IsUnlockAnimating());
    EXPECT_FALSE(card.lockRoot->ActiveSelf());
    EXPECT_EQ(Sent("own_skin"), std::vector<std::string>{"ocean"});
    EXPECT_EQ(Stored().shop.equippedSkinId, "ocean");
    EXPECT_EQ(shop.actionText->GetText(), "Equipped");
}

TEST_F(ShopsTest, AnAdEndingAfterThePlayerIsGoneStillCountsAndTheNextPlayerIsUsed) {
    StartServices();
    PlayerSkinController& first = MakePlayer();
    SkinGUI& shop = MakeShop<SkinGUI, ShopSkinCard>("SkinGUI");
    shop.Open();
    Step();
    shop.HandleSkinClicked(*shop.SkinViews()[1]);
    shop.actionButton->Press();
    // The player goes while the ad is still up, so the reward arrives with nobody to dress. The
    // progress must be counted by the shop and not through the player.
    SceneObject::Destroy(first.Owner());  // the world unloads under the ad
    StepUntil([&] { return !services->Ads().FullScreen().has_value(); }, 5);
    StepSeconds(1);
    EXPECT_EQ(Progress("skin:ocean"), 1);
    EXPECT_EQ(shop.SkinSystem(), nullptr);

    // Without a player the button does nothing; in the next world it unlocks on the new player.
    shop.actionButton->Press();
    StepSeconds(1);
    // Still 1, the ad from before: the press without a player started no new one.
    EXPECT_EQ(Shows(), 1);
    PlayerSkinController& next = MakePlayer();
    // The stored 1 plus this ad makes the 2 that ocean needs, so one press is enough for the new
    // player.
    Press(shop, shop.actionButton);
    EXPECT_TRUE(next.IsSkinEquipped("ocean"));
    EXPECT_EQ(shop.SkinSystem(), &next);
}

TEST_F(ShopsTest, TheSoundCardsFeedbackRunsWhileTheGameIsPausedAndTheSkinCardsWaits) {
    StartServices();
    SoundGUI& sound = MakeShop<SoundGUI, ShopSoundCard>("SoundGUI");
    sound.Open();
    MakePlayer();
    SkinGUI& skin = MakeShop<SkinGUI, ShopSkinCard>("SkinGUI");
    skin.Open();
    Step();
    ShopSoundCard& soundCard = *sound.SoundViews()[1];
    ShopSkinCard& skinCard = *skin.SkinViews()[1];
    // At scale 0 game time stands still while StepSeconds goes on. The 0.6 seconds below finish an
    // animation on unscaled time and leave one on scaled time where it was.
    Time::SetScale(0);
    soundCard.PreviewUnlockFeedback();
    skinCard.PreviewUnlockFeedback();
    StepSeconds(0.6);
    EXPECT_FALSE(soundCard.IsUnlockAnimating());
    EXPECT_FALSE(soundCard.lockRoot->ActiveSelf());
    EXPECT_TRUE(skinCard.IsUnlockAnimating());
    // Back to 1 so that the skin card's animation can run on. Its 0.6 seconds count from here, as
    // none passed during the pause.
    Time::SetScale(1);
    StepSeconds(0.6);
    EXPECT_FALSE(skinCard.IsUnlockAnimating());
    EXPECT_FALSE(skinCard.lockRoot->ActiveSelf());
}

}  // namespace
}  // namespace clackrun::testing
