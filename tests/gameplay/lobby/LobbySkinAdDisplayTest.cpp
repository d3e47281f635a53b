/*
 * Tests the lobby stand that offers a skin for watched ads: its button, its turning preview model
 * and the pad that puts an owned skin on. The fixture finds one real stand in the loaded world and
 * keeps its display, its pad and its skin id. Owning the skin, by ads or by another route, hides
 * the button, and from then on contact with the pad equips it.
 */
#include "gameplay/lobby/LobbySkinAdDisplay.h"

#include <gtest/gtest.h>

#include "../gifts/GiftGameFixture.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/world_objects/WatchAdsButton.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinController.h"
#include "player/SkinData.h"

namespace clackrun::testing {
namespace {

// The first world's skin stands, in the whole game.
class LobbySkinAdDisplayTest : public GiftGameTest {
protected:
    void SetUp() override {
        GiftGameTest::SetUp();
        player = PlayerController::Ins();
        skins = player->SkinSystem();
        // The stand comes from the shipped world, so the tests also depend on its object path and
        // on the components placed on it.
        SceneObject* stand = SceneObject::Find("Showcase Stands/RobotStand");
        ASSERT_NE(stand, nullptr);
        display = stand->GetComponent<LobbySkinAdDisplay>();
        pad = stand->GetComponentInChildren<LobbySkinAdEquipTrigger>();
        ASSERT_TRUE(display && pad && display->watchAdsButton);
        id = display->skin->ID;
    }
    bool ButtonShown() const { return display->watchAdsButton->Owner().ActiveSelf(); }

    PlayerController* player = nullptr;
    PlayerSkinController* skins = nullptr;
    LobbySkinAdDisplay* display = nullptr;
    LobbySkinAdEquipTrigger* pad = nullptr;
    std::string id;
};

TEST_F(LobbySkinAdDisplayTest, TheStandSellsItsSkinForItsAdsAndShowsItRunningOnTheTurntable) {
    ASSERT_FALSE(skins->IsSkinOwned(id));
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(display->watchAdsButton->total, display->skin->RequiredAds());
    EXPECT_EQ(display->watchAdsButton->location, "get_lobby_skin_ads");
    // A blank location counts as unset, so the button falls back to a name built from the skin id.
    display->rewardedAdLocation = " ";
    display->ConfigureWatchButton();
    EXPECT_EQ(display->watchAdsButton->location, "get_lobby_skin_" + id);

    ASSERT_NE(display->CurrentModel(), nullptr);
    // The model hangs under the visual root, which lets the child count below show whether an old
    // one was left behind.
    EXPECT_EQ(display->CurrentModel()->GetTransform().Parent(), display->visualRoot.Get());
    ASSERT_NE(display->CurrentAnimator(), nullptr);
    EXPECT_NE(display->CurrentAnimator()->Controller(), nullptr);
    EXPECT_FLOAT_EQ(display->CurrentAnimator()->GetFloat("Speed"), 1);
    glm::quat before = display->rotateRoot->LocalRotation();
    StepSeconds(0.5);
    // Half a second is 30 frames, enough for the turntable to have moved from the rotation taken
    // before.
    EXPECT_NE(display->rotateRoot->LocalRotation(), before);

    // Building again leaves one model; a skin with no profile listed still shows, without a controller.
    display->animationProfiles.clear();
    display->RebuildPreview();
    Step();
    EXPECT_EQ(display->visualRoot->ChildCount(), 1u);
    ASSERT_NE(display->CurrentAnimator(), nullptr);
    EXPECT_EQ(display->CurrentAnimator()->Controller(), nullptr);
}

TEST_F(LobbySkinAdDisplayTest, WatchedAdsOwnAndWearTheSkinAndTakeTheButtonAway) {
    // Raises the button's success event directly, so the reward is tested without playing any ads.
    display->watchAdsButton->OnGetSucess.Invoke();
    EXPECT_TRUE(skins->IsSkinOwned(id));
    EXPECT_TRUE(skins->IsSkinEquipped(id));
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(display->debugOwned);
}

TEST_F(LobbySkinAdDisplayTest, ASkinOwnedElsewhereLeavesTheShelfAtOnceAndThePadPutsItOn) {
    skins->OwnSkin(id, true, true);  // a gift, say
    EXPECT_FALSE(ButtonShown());
    std::string worn = skins->EquippedSkinId();
    // The skin is now owned but not worn. Without this check the pad test below could pass without
    // the pad doing anything.
    ASSERT_NE(worn, id);

    SceneObject& runner = player->Owner();
    pad->OnEntityEnter(runner);
    EXPECT_TRUE(skins->IsSkinEquipped(id));
    // Wearing something else while still on the pad: the next contact puts the stand's skin back on.
    ASSERT_TRUE(skins->EquipSkin(worn));
    // Stay repeats the equip that Enter made, so the player need not step off the pad and back on.
    pad->OnEntityStay(runner);
    EXPECT_TRUE(skins->IsSkinEquipped(id));

    // Only the player counts.
    ASSERT_TRUE(skins->EquipSkin(worn));
    SceneObject& stranger = SceneObject::Create("Bot");
    pad->OnEntityStay(stranger);
    // The skin is owned here, so the contact is ignored because of who made it, not because the
    // skin is locked.
    EXPECT_TRUE(skins->IsSkinEquipped(worn));
}

TEST_F(LobbySkinAdDisplayTest, AnUnownedSkinIsNotPutOnByThePad) {
    // The pad only equips. Touching it must not grant the skin either, or the ads could be
    // skipped.
    pad->OnEntityStay(player->Owner());
    EXPECT_FALSE(skins->IsSkinEquipped(id));
    EXPECT_FALSE(skins->IsSkinOwned(id));
}

}  // namespace
}  // namespace clackrun::testing
