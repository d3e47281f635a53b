/*
 * Runs the free gift system inside the whole game: what triggers a check, which gates stop it,
 * what is offered, and what a claim grants. A check that passes is counted in OpenGiftCount, then
 * builds an offer and opens a popup if there is one. The helpers shrink the pool of unowned items
 * to a chosen size, which steers the rotation between skins, sounds and trails. Closing a popup
 * takes several frames, so tests call SettleClose before looking at what follows it.
 */
#include "gameplay/gifts/FreeGiftSystem.h"

#include <gtest/gtest.h>

#include "GiftGameFixture.h"
#include "app/AppManager.h"
#include "app/save/SaveSystem.h"
#include "app/world/WorldContext.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "gameplay/recovery/RecoverySystem.h"
#include "gameplay/sound/SoundList.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "gameplay/trail/TrailData.h"
#include "gameplay/trail/TrailSystem.h"
#include "library/core/PlayerDatas.h"
#include "library/gui/RateGUI.h"
#include "player/PlayerController.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerSkinController.h"
#include "player/SkinData.h"
#include "ui/gifts/InterstitialGiftCard.h"
#include "ui/offers/RecoveryOfferGUI.h"

namespace clackrun::testing {
namespace {

class FreeGiftSystemTest : public GiftGameTest {
protected:
    // Raises the level through earned points, the path that runs a gift check. SetLevel reaches a
    // level without one.
    void LevelUpByGain() {
        SpeedSystem* speed = SpeedSystem::Ins();
        speed->AddSpeedPoint(speed->HighestLevelRequiredSpeedPoint());
    }
    PlayerSkinController* Skins() { return PlayerController::Ins()->SkinSystem(); }
    std::vector<std::string> OfferIds() {
        std::vector<std::string> ids;
        for (const InterstitialGiftItemViewData& item : gifts->OfferItems()) ids.push_back(item.ItemId);
        return ids;
    }
    // Owns every gift skin but `keep` of them.
    void OwnGiftSkinsBut(size_t keep) {
        // The list is taken before the loop, so owning skins along the way does not change what is
        // being walked.
        std::vector<SkinData*> listed = Skins()->GetInterstitialSkins();
        size_t left = 0;
        for (SkinData* skin : listed) {
            if (Skins()->IsSkinOwned(skin->ID)) continue;
            // Counts unowned skins and passes over the first `keep` of them. With keep 2, left is
            // 0 and 1 for the two skins that stay unowned, and the third onward is granted.
            if (left++ < keep) continue;
            Skins()->OwnSkin(skin->ID, true, false);
        }
    }
    // Owns every trail offered as a gift but `keep` of them.
    void OwnGiftTrailsBut(size_t keep) {
        TrailSystem* trails = TrailSystem::Ins();
        size_t left = 0;
        for (TrailData* trail : trails->GetTrailDatas()) {
            // Trails not flagged for gifts are skipped before counting, so `keep` means trails
            // that could really be offered.
            if (!trail->ShowInInterstitial() || trails->IsOwned(trail->ID)) continue;
            if (left++ < keep) continue;
            trails->UnlockTrail(trail->ID);
        }
    }
    void OwnSoundsBut(size_t keep) {
        size_t left = 0;
        for (const Ref<SoundData>& sound : gifts->soundDatabase->Datas) {
            if (gifts->IsSoundOwned(sound->ID)) continue;
            if (left++ < keep) continue;
            // Ownership is written straight into the save data, which is where this test also
            // expects a sound claim to record it.
            SaveSystem::Ins()->Data().shop.ownedSoundIds.push_back(sound->ID);
        }
    }
};

TEST_F(FreeGiftSystemTest, ALevelUpByGainOffersThreeUnownedGiftSkinsAndAClaimEquipsOneAndClosesBehindTheInterstitial) {
    LevelUpByGain();
    ASSERT_TRUE(PopupShowing());
    EXPECT_TRUE(gifts->IsShowingPopup());
    EXPECT_EQ(gifts->LastShownType(), InterstitialGiftType::Skin);
    EXPECT_EQ(gifts->debugLastBlockReason, "shown");
    EXPECT_EQ(FreeGiftSystem::OpenGiftCount(), 1);
    InterstitialGUI* popup = Popup();
    ASSERT_EQ(popup->Cards().size(), 3u);
    for (const Ref<InterstitialGiftCard>& card : popup->Cards())
        EXPECT_FALSE(Skins()->IsSkinOwned(card->Data().ItemId));

    int closed = 0;
    gifts->PopupClosed.Add([&] { ++closed; });
    // The middle card is claimed so that the first is still unclaimed for the second press below.
    InterstitialGiftCard& chosen = *popup->Cards()[1];
    std::string id = chosen.Data().ItemId;
    chosen.getButton->Press();
    EXPECT_TRUE(Skins()->IsSkinOwned(id));
    EXPECT_TRUE(Skins()->IsSkinEquipped(id));
    // One offer, one gift: every Get button stays off while the popup closes.
    for (const Ref<InterstitialGiftCard>& card : popup->Cards()) EXPECT_FALSE(card->getButton->IsInteractable());
    // A press on a disabled button must not grant a second gift from the same offer.
    popup->Cards()[0]->getButton->Press();
    EXPECT_FALSE(Skins()->IsSkinOwned(popup->Cards()[0]->Data().ItemId));

    SettleClose();
    EXPECT_FALSE(PopupShowing());
    EXPECT_FALSE(gifts->IsShowingPopup());
    EXPECT_EQ(closed, 1);
    // A repeated close notice, after the popup is already gone, must not raise PopupClosed again.
    gifts->NotifyGuiClosed();
    EXPECT_EQ(closed, 1);
    // The fixture clears shows at the end of its setup, so this single entry belongs to the
    // popup's close.
    EXPECT_EQ(shows, std::vector<std::string>{"show:close_gift"});
    // Written at once.
    SaveData stored;
    std::string error;
    // Reads the stored text rather than the live save object, which would hold the new skin even
    // if nothing had been written.
    ASSERT_TRUE(SaveData::FromJson(game.Prefs().GetString("QZL.Save.Primary"), stored, error)) << error;
    EXPECT_EQ(stored.shop.equippedSkinId, id);
}

TEST_F(FreeGiftSystemTest, KindsRotateSkinSoundTrailAndAKindShortOfItemsGivesWayToTheNext) {
    // Building an offer does not move the rotation. The level-up below still shows skins, and only
    // that shown offer makes sounds the next kind.
    gifts->BuildNextOffer();
    EXPECT_EQ(OfferIds().size(), 3u);

    // After skins come sounds; the sound every player has from the start is never offered.
    LevelUpByGain();
    ASSERT_EQ(gifts->LastShownType(), InterstitialGiftType::Skin);
    Popup()->Close();
    SettleClose();
    EXPECT_EQ(gifts->BuildNextOffer(), InterstitialGiftType::Sound);
    for (const std::string& id : OfferIds()) {
        EXPECT_FALSE(gifts->soundDatabase->GetSoundById(id)->UnlockedByDefault()) << id;
    }

    // Too few sounds: trails, only those flagged for gifts and not owned, in catalog order.
    OwnSoundsBut(2);
    // An offer needs three items, so two unowned sounds are not enough and the turn passes to
    // trails.
    EXPECT_EQ(gifts->BuildNextOffer(), InterstitialGiftType::Trail);
    EXPECT_EQ(OfferIds(), (std::vector<std::string>{"trail_02", "trail_03", "trail_04"}));
    // Too few of those too: skins again, and the rotation moves on from what was shown.
    OwnGiftTrailsBut(2);
    EXPECT_EQ(gifts->BuildNextOffer(), InterstitialGiftType::Skin);
    OwnGiftSkinsBut(2);
    // With two skins, two sounds and two trails left, no kind can fill an offer, and the item list
    // is emptied too.
    EXPECT_EQ(gifts->BuildNextOffer(), InterstitialGiftType::None);
    EXPECT_TRUE(gifts->OfferItems().empty());

    // No offer: no popup, but the check still counts.
    int count = FreeGiftSystem::OpenGiftCount();
    gifts->TryShowOffer();
    EXPECT_FALSE(PopupShowing());
    EXPECT_EQ(gifts->debugLastBlockReason, "no_offer");
    EXPECT_EQ(FreeGiftSystem::OpenGiftCount(), count + 1);
}

TEST_F(FreeGiftSystemTest, OnlyLevelUpsByGainAndTripsHomeButTheRebirthsRunTheCheck) {
    TeleportSystem* teleports = AppManager::Ins()->ActiveWorld()->TeleportSystem();
    auto checks = [] { return FreeGiftSystem::OpenGiftCount(); };

    SpeedSystem::Ins()->SetLevel(5);  // a level set, not gained
    EXPECT_EQ(checks(), 0);
    // The rebirth teleport goes to the same place as the wins claim below. The reason passed in is
    // what decides whether a check runs.
    ASSERT_TRUE(teleports->TeleportToDefault(TeleportReason::Rebirth));
    // Gives the trip time to finish, so that a check made on arrival would show up in the count.
    StepSeconds(3);
    EXPECT_EQ(checks(), 0);

    ASSERT_TRUE(teleports->TeleportToDefault(TeleportReason::WinsClaim));
    StepSeconds(3);
    EXPECT_EQ(checks(), 1);
    ASSERT_TRUE(PopupShowing());
    // While one popup shows, nothing else is offered or counted.
    LevelUpByGain();
    EXPECT_EQ(checks(), 1);
}

TEST_F(FreeGiftSystemTest, GatesBlockAndSayWhy) {
    // Setup leaves the play time at 1000 so that offers can appear; this puts it back below the
    // gate.
    GameplayTime::Ins()->SetPlayTime(10);  // under the remote 120 s
    LevelUpByGain();
    EXPECT_FALSE(PopupShowing());
    EXPECT_EQ(FreeGiftSystem::OpenGiftCount(), 0);

    GameplayTime::Ins()->SetPlayTime(1000);
    // Setup turns this gate off. With it on, an interstitial must be allowed before the popup may
    // open.
    gifts->showInterBeforePopup = true;
    AdManager::Ins()->RemoteSettings.TimeBetweenShowFull = 1000;  // the last interstitial was too recent
    gifts->TryShowOffer();
    EXPECT_EQ(gifts->debugLastBlockReason, "inter_blocked:free_gift_inter");
    EXPECT_FALSE(PopupShowing());
    // A check stopped by a gate is not counted, unlike one that passes and finds no offer.
    EXPECT_EQ(FreeGiftSystem::OpenGiftCount(), 0);
    // With the pacing removed the same call goes through, which shows that the wait alone was
    // blocking it.
    AdManager::Ins()->RemoteSettings.TimeBetweenShowFull = 0;
    ASSERT_TRUE(AdManager::Ins()->IsInterReady());
    gifts->TryShowOffer();
    EXPECT_TRUE(PopupShowing());
    EXPECT_EQ(FreeGiftSystem::OpenGiftCount(), 1);
    Popup()->Close();
    SettleClose();

    gifts->showInterBeforePopup = false;
    gifts->enableFreeGift = false;
    gifts->TryShowOffer();
    // Switched off, the system leaves the count at 1 from the check above.
    EXPECT_EQ(FreeGiftSystem::OpenGiftCount(), 1);
}

TEST_F(FreeGiftSystemTest, TheSecondPassedCheckReachesTheRatePromptOnceItsGiftHasClosed) {
    // The first passed check only counts. The prompt belongs to the second, so nothing has been
    // asked when this popup has closed.
    gifts->TryShowOffer();
    Popup()->Close();
    SettleClose();
    EXPECT_EQ(PlayerDatas::RateCount(), 0);
    EXPECT_EQ(GUIController::Ins()->Find<RateGUI>(), nullptr);

    // It follows the gift popup of its check, never beside it.
    gifts->TryShowOffer();
    ASSERT_TRUE(PopupShowing());
    EXPECT_EQ(PlayerDatas::RateCount(), 0);
    Popup()->Close();
    SettleClose();
    EXPECT_EQ(PlayerDatas::RateCount(), 1);
    RateGUI* rate = GUIController::Ins()->Find<RateGUI>();
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->Owner().ActiveSelf());

    // A passed check that opens no popup asks at once.
    rate->Close();
    // With nothing left to give in any kind, the third check passes without a popup. There is no
    // close to wait for, so RateCount goes from 1 to 2 inside the call.
    OwnGiftSkinsBut(0);
    OwnSoundsBut(0);
    OwnGiftTrailsBut(0);
    gifts->TryShowOffer();
    EXPECT_FALSE(PopupShowing());
    EXPECT_EQ(PlayerDatas::RateCount(), 2);
}

TEST_F(FreeGiftSystemTest, ClaimsOfUnknownOrBlankItemsGrantNothingAndKnownOnesAreWornAtOnce) {
    std::vector<bool> results;
    auto record = [&](bool granted) { results.push_back(granted); };
    gifts->Claim({InterstitialGiftType::Skin, "no_such_skin", "", nullptr}, record);
    gifts->Claim({InterstitialGiftType::Sound, "  ", "", nullptr}, record);
    // A known skin id does not help when the type is None: the type selects which catalog is
    // asked.
    gifts->Claim({InterstitialGiftType::None, "skin_02", "", nullptr}, record);
    gifts->Claim({InterstitialGiftType::Trail, "trail_99", "", nullptr}, record);
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, false}));

    // A trail is owned and worn at once.
    gifts->Claim({InterstitialGiftType::Trail, "TRAIL_05", "Lava", nullptr}, record);
    EXPECT_TRUE(results.back());
    EXPECT_TRUE(TrailSystem::Ins()->IsEquipped("trail_05"));

    // A sound is owned and worn through the save, keeping ids already there.
    SoundData* sound = gifts->soundDatabase->Datas.back().Get();
    // The spaces around the id are dropped before the lookup, and the save holds the id without
    // them.
    gifts->Claim({InterstitialGiftType::Sound, " " + sound->ID + " ", sound->Name, nullptr}, record);
    EXPECT_TRUE(results.back());
    const ShopSaveDataQZL& shop = SaveSystem::Ins()->Data().shop;
    EXPECT_EQ(shop.equippedSoundId, sound->ID);
    EXPECT_EQ(std::count(shop.ownedSoundIds.begin(), shop.ownedSoundIds.end(), sound->ID), 1);
    // Claiming an owned sound again must succeed or fail without adding a second copy of its id to
    // the save.
    gifts->Claim({InterstitialGiftType::Sound, sound->ID, sound->Name, nullptr}, record);
    EXPECT_EQ(std::count(shop.ownedSoundIds.begin(), shop.ownedSoundIds.end(), sound->ID), 1);
}

TEST_F(FreeGiftSystemTest, TheGoBackOfferWaitsForTheGiftThatTheTripHomeOpened) {
    WorldContext* world = AppManager::Ins()->ActiveWorld();
    // Lowers the stage needed for a go-back offer to 1, so that dying at stage 1 qualifies.
    world->RecoverySystem()->minimumGoBackStageIndex = 1;
    world->StageSystem()->SetPlayerAtStage(1, false);
    world->Player()->DamageReceiver()->Kill();
    ShieldGUI* shield = GUIController::Ins()->Find<ShieldGUI>();
    ASSERT_TRUE(shield && shield->Owner().ActiveSelf());
    shield->Close();  // declined: home, by a recovery teleport
    // Steps for up to five seconds, at 60 frames each, until the trip home has run its check and
    // opened the gift.
    for (int i = 0; i < 60 * 5 && !PopupShowing(); ++i) Step();
    ASSERT_TRUE(PopupShowing());
    // Two more seconds give the go-back offer a chance to appear too early, over the gift.
    StepSeconds(2);
    GoBackGUI* goBack = GUIController::Ins()->Find<GoBackGUI>();
    // The window may not exist yet or may exist switched off; both count as not shown.
    EXPECT_FALSE(goBack && goBack->Owner().ActiveSelf());

    Popup()->Close();
    SettleClose();
    Step(2);
    // Looked up again, because the window may have been created since the first lookup.
    goBack = GUIController::Ins()->Find<GoBackGUI>();
    ASSERT_NE(goBack, nullptr);
    EXPECT_TRUE(goBack->Owner().ActiveSelf());
}

}  // namespace
}  // namespace clackrun::testing
