/*
 * Opens the gift popup with the fixture's gift system and checks its cards, titles, rebuilding and
 * two button paths: closing and a claim that fails. Show() takes the popup from the GUI
 * controller, initializes it and then hands it an offer; the tests read the resulting cards or
 * press buttons. Ads are judged by the list of recorded shows, so an empty list means that none
 * was shown.
 */
#include "ui/gifts/InterstitialGUI.h"

#include <gtest/gtest.h>

#include "../../gameplay/gifts/GiftGameFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "library/gui/BasePopupGUI.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinController.h"
#include "player/SkinData.h"
#include "ui/gifts/InterstitialGiftCard.h"

namespace clackrun::testing {
namespace {

class InterstitialGUITest : public GiftGameTest {
protected:
    InterstitialGUI& Show(InterstitialGiftType type, std::vector<InterstitialGiftItemViewData> items) {
        InterstitialGUI* popup = GUIController::Ins()->Open<InterstitialGUI>();
        EXPECT_NE(popup, nullptr);
        popup->Initialize(gifts);
        popup->Show(type, items, gifts);
        return *popup;
    }
    Sprite* AnySprite() { return Sprite::Find("panel"); }
    // Lists the direct children in sibling order, so a comparison also pins where the template and
    // the new cards stand.
    static std::vector<std::string> Names(Transform* root) {
        std::vector<std::string> names;
        for (size_t i = 0; i < root->ChildCount(); ++i) names.push_back(root->GetChild(i).Owner().Name());
        return names;
    }
    // A missing object counts as not shown, and the object's own flag is read, so a hidden parent
    // makes no difference.
    static bool Shown(const Ref<SceneObject>& object) { return object && object->ActiveSelf(); }
};

TEST_F(InterstitialGUITest, CardsShowTheirNameTheGetLabelTheAdMarkAndOnlyTheirOwnKindsPicture) {
    Sprite* icon = AnySprite();
    InterstitialGUI& popup =
        Show(InterstitialGiftType::Sound, {{InterstitialGiftType::Sound, "thock", "Thock", icon},
                                           {InterstitialGiftType::Sound, "", "Blank", icon},
                                           {InterstitialGiftType::Sound, "bare", "Bare", nullptr}});
    EXPECT_EQ(popup.titleText->GetText(), "Free Sound");
    ASSERT_EQ(popup.Cards().size(), 2u);  // the blank id is dropped
    InterstitialGiftCard& thock = *popup.Cards()[0];
    EXPECT_EQ(thock.Owner().Name(), "FreeGiftItem_thock");
    EXPECT_EQ(thock.nameText->GetText(), "Thock");
    EXPECT_EQ(thock.getButtonText->GetText(), "Get");
    EXPECT_TRUE(Shown(thock.adsIconRoot));
    EXPECT_TRUE(Shown(thock.soundIconRoot));
    EXPECT_EQ(thock.soundIconImage->sprite.Get(), icon);
    EXPECT_FALSE(Shown(thock.skinIconRoot));
    EXPECT_FALSE(Shown(thock.trailIconRoot));
    // No icon, no picture at all.
    InterstitialGiftCard& bare = *popup.Cards()[1];
    // Its kind is Sound like the first card's, but with a null icon even the sound root stays off.
    // It sits at index 1 because the blank id took no slot.
    EXPECT_FALSE(Shown(bare.soundIconRoot) || Shown(bare.skinIconRoot) || Shown(bare.trailIconRoot));
    // The popup stops the game while it is open.
    EXPECT_TRUE(popup.pauseGame);
    EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(InterstitialGUITest, TitlesAndMinimizePointsFollowTheKind) {
    InterstitialGUI& popup = Show(InterstitialGiftType::None, {});
    EXPECT_EQ(popup.titleText->GetText(), "Free Gift");
    struct Case {
        InterstitialGiftType type;
        const char* title;
        const char* point;
    };
    // None has its own title but shares the skin's minimize point, so a popup without a kind still
    // has a place to shrink to.
    for (Case c : {Case{InterstitialGiftType::None, "Free Gift", "Minimize_Point_Skin"},
                   Case{InterstitialGiftType::Skin, "Free Skin", "Minimize_Point_Skin"},
                   Case{InterstitialGiftType::Sound, "Free Sound", "Minimize_Point_Sound"},
                   Case{InterstitialGiftType::Trail, "Free Trail", "Minimize_Point_Trail"}}) {
        EXPECT_EQ(popup.GetTitle(c.type), c.title);
        ASSERT_NE(popup.GetMinimizePoint(c.type), nullptr);
        EXPECT_EQ(popup.GetMinimizePoint(c.type)->Owner().Name(), c.point);
    }
}

TEST_F(InterstitialGUITest, ANewOfferReplacesTheOldCardsButNeverTheTemplate) {
    InterstitialGUI& popup = Show(InterstitialGiftType::Skin, {{InterstitialGiftType::Skin, "a", "A", nullptr},
                                                               {InterstitialGiftType::Skin, "b", "B", nullptr}});
    popup.Show(InterstitialGiftType::Skin, {{InterstitialGiftType::Skin, "c", "C", nullptr}}, gifts);
    Step();
    EXPECT_EQ(Names(popup.cardContentRoot.Get()), (std::vector<std::string>{"FreeGift_Template", "FreeGiftItem_c"}));

    // With clearing off, a new offer is appended: c survives from the last Show and d lands behind
    // it.
    popup.clearGeneratedItemsBeforeRebuild = false;
    popup.Show(InterstitialGiftType::Skin, {{InterstitialGiftType::Skin, "d", "D", nullptr}}, gifts);
    Step();
    EXPECT_EQ(Names(popup.cardContentRoot.Get()),
              (std::vector<std::string>{"FreeGift_Template", "FreeGiftItem_c", "FreeGiftItem_d"}));
}

TEST_F(InterstitialGUITest, TheCloseButtonShowsTheInterstitialFirstAndGrantsNothing) {
    PlayerSkinController* skins = PlayerController::Ins()->SkinSystem();
    // The skin must start out unowned, or the ownership check at the end would prove nothing about
    // the close.
    SkinData* skin = skins->GetInterstitialSkins().back();
    ASSERT_FALSE(skins->IsSkinOwned(skin->ID));
    InterstitialGUI& popup = Show(InterstitialGiftType::Skin, {{InterstitialGiftType::Skin, skin->ID, "S", nullptr}});
    Step(30);
    popup.closeButtons[0]->Press();
    popup.closeButtons[0]->Press();  // a second tap asks for no second ad
    // The popup is still up right after the taps because the ad comes first; it is gone once the
    // close has settled.
    EXPECT_TRUE(PopupShowing());
    SettleClose();
    EXPECT_FALSE(PopupShowing());
    EXPECT_EQ(shows, std::vector<std::string>{"show:close_gift"});
    EXPECT_FALSE(skins->IsSkinOwned(skin->ID));
    // Closing also lifts the pause, so game time runs again.
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(InterstitialGUITest, AFailedClaimLeavesThePopupOpenWithItsCardsUsable) {
    InterstitialGUI& popup =
        Show(InterstitialGiftType::Skin, {{InterstitialGiftType::Skin, "no_such_skin", "X", nullptr}});
    InterstitialGiftCard& card = *popup.Cards()[0];
    // The claim on this id fails at once; the popup must not count itself as claimed, and the
    // button must take taps again for another try.
    card.getButton->Press();
    EXPECT_FALSE(popup.HasClaimed());
    EXPECT_TRUE(card.getButton->IsInteractable());
    // A second passes so that a delayed close or ad would have time to appear.
    StepSeconds(1);
    EXPECT_TRUE(PopupShowing());
    EXPECT_TRUE(shows.empty());
}

}  // namespace
}  // namespace clackrun::testing
