/*
 * Runs the skin shop: it lists the skins on cards, follows the selected one and lets the player
 * equip it or earn it with ads. Rebuild makes the cards and Refresh writes the current state into
 * them, the preview and the action button. A tap on a card changes selectedSkinId; a tap on the
 * action button equips, shows an ad or unlocks. The player's skin controller and the save are
 * looked up again at each entry point, because they can be replaced while the screen lives, and
 * controller events lead back to Refresh.
 */
#include "ui/shop/SkinGUI.h"

#include <algorithm>

#include "app/save/SaveSystem.h"
#include "engine/core/Strings.h"
#include "engine/scene/Transform.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinController.h"
#include "player/SkinDatabase.h"
#include "publisher/ads/AdManager.h"
#include "publisher/analytics/FirebaseLogger.h"
#include "ui/frame/UIGuiTransitionRuntime.h"
#include "ui/shop/ShopAdProgress.h"
#include "ui/shop/ShopCardList.h"
#include "ui/shop/ShopSkinCard.h"

namespace clackrun {

void SkinGUI::Describe(Type<SkinGUI>& type) {
    type.Base<ShowMrecGUI>()
        .Field("skinDatabase", &SkinGUI::skinDatabase)
        .Field("skinContentRoot", &SkinGUI::skinContentRoot)
        .Field("skinItemTemplate", &SkinGUI::skinItemTemplate)
        .Field("clearGeneratedItemsBeforeRebuild", &SkinGUI::clearGeneratedItemsBeforeRebuild)
        .Field("selectedSkinPreviewImage", &SkinGUI::selectedSkinPreviewImage)
        .Field("selectedSkinNameText", &SkinGUI::selectedSkinNameText);
    DescribeActionButton(type);
    type.Field("rewardedAdLocation", &SkinGUI::rewardedAdLocation)
        .Field("saveImmediatelyAfterAction", &SkinGUI::saveImmediatelyAfterAction)
        .Field("rebuildOnOpen", &SkinGUI::rebuildOnOpen);
    DescribeCanvasLayer(type);
    type.Action("Rebuild", &SkinGUI::Rebuild);
}

void SkinGUI::Open() {
    RefreshSystems();
    if (rebuildOnOpen) Rebuild();
    ApplyCanvasLayerState(*this);
    OpenWithMrec();
    UIGuiTransitionRuntime::PlayOpen(this);
}

void SkinGUI::Close() {
    // The transition may finish after this screen is gone, so the callback holds a Ref and checks
    // it. When TryClose returns false, the screen closes right here instead.
    Ref<SkinGUI> self(this);
    if (!UIGuiTransitionRuntime::TryClose(this, [self] {
            if (self) self->CloseWithMrec();
        })) {
        CloseWithMrec();
    }
}

void SkinGUI::OnEnable() {
    RefreshSystems();
    // Listening starts before the cards are filled, so a change raised from here on leads to
    // another Refresh.
    if (!subscribed) Subscribe();
    if (rebuildOnOpen) {
        Rebuild();
    } else {
        Refresh();
    }
    ApplyCanvasLayerState(*this);
}

void SkinGUI::OnDisable() {
    StopRestoreLayerRoutine(*this);
    // Follows the stop of the restore routine, which could otherwise still act on the layer
    // afterwards.
    RestoreCanvasLayerState();
    Unsubscribe();
}

void SkinGUI::Subscribe() {
    if (Button* button = actionButton.Get()) button->onClick.AddOnce(*this, &SkinGUI::HandleActionClicked);
    if (PlayerSkinController* controller = skinSystem.Get()) {
        controller->OwnedSkinChanged.AddOnce(*this, &SkinGUI::HandleSkinChanged);
        controller->EquippedSkinChanged.AddOnce(*this, &SkinGUI::HandleSkinChanged);
    }
    // Remembers whose events were joined, since skinSystem may point to another controller by the
    // time of Unsubscribe.
    subscribedSkinSystem = skinSystem;
    subscribed = true;
}

void SkinGUI::Unsubscribe() {
    if (Button* button = actionButton.Get()) button->onClick.RemoveAllListeners(*this);
    // Uses the remembered controller, not skinSystem: after a change of player the handlers sit on
    // the old one.
    if (PlayerSkinController* controller = subscribedSkinSystem.Get()) {
        controller->OwnedSkinChanged.Remove(*this, &SkinGUI::HandleSkinChanged);
        controller->EquippedSkinChanged.Remove(*this, &SkinGUI::HandleSkinChanged);
    }
    subscribedSkinSystem = nullptr;
    subscribed = false;
}

void SkinGUI::RefreshSystems() {
    saveSystem = SaveSystem::Ins();
    PlayerController* player = PlayerController::Ins();
    skinSystem = player ? player->SkinSystem() : nullptr;
    // A new world brings a new player: follow its controller's changes instead.
    if (subscribed && subscribedSkinSystem.Get() != skinSystem.Get()) {
        Unsubscribe();
        Subscribe();
    }
    if (PlayerSkinController* controller = skinSystem.Get()) controller->LoadFromSave(true);
}

// Refills and returns the one member list, so a reference from an earlier call shows the new
// content. The order is that of the database, which Refresh relies on to pair skins with cards.
const std::vector<SkinData*>& SkinGUI::GetVisibleShopSkins() {
    visibleShopSkins.clear();
    if (SkinDatabase* db = skinDatabase.Get()) {
        for (const Ref<SkinData>& entry : db->Datas) {
            if (SkinData* skin = entry.Get(); skin && skin->ShowInShop()) visibleShopSkins.push_back(skin);
        }
    }
    return visibleShopSkins;
}

// Reads visibleShopSkins as it stands, so GetVisibleShopSkins must run first. A selection still in
// the list is kept; a blank or unlisted one moves to the first skin, and an empty list clears it.
void SkinGUI::SelectFirstVisibleSkinIfNeeded() {
    const std::vector<SkinData*>& listed = visibleShopSkins;
    if (listed.empty()) {
        selectedSkinId.clear();
        return;
    }
    if (!Strings::Trim(selectedSkinId).empty()) {
        for (SkinData* skin : listed) {
            if (Strings::EqualsIgnoreCase(skin->ID, selectedSkinId)) return;
        }
    }
    selectedSkinId = listed.front()->ID;
}

void SkinGUI::Rebuild() {
    RefreshSystems();
    Transform* root = skinContentRoot.Get();
    SceneObject* templateObject = skinItemTemplate ? &skinItemTemplate->Owner() : nullptr;
    // The sweep by name also reaches copies that skinViews does not hold, such as those without a
    // ShopSkinCard. DestroyViews then drops the click handlers and empties the list, so that new
    // cards start at index 0.
    if (clearGeneratedItemsBeforeRebuild) ShopCardList::ClearGenerated(root, templateObject, kItemPrefix);
    ShopCardList::DestroyViews(skinViews, *this);
    GetVisibleShopSkins();
    SelectFirstVisibleSkinIfNeeded();
    if (templateObject && root) {
        // The template is kept as a hidden pattern; each copy is switched on by itself below.
        templateObject->SetActive(false);
        for (SkinData* skin : visibleShopSkins) {
            SceneObject& copy = SceneObject::Instantiate(*templateObject, root);
            copy.SetName(kItemPrefix + skin->ID);
            copy.SetActive(true);
            ShopSkinCard* card = copy.GetComponent<ShopSkinCard>();
            if (!card) continue;
            // DestroyViews removes this handler again at the next rebuild.
            card->Clicked.Add(*this, &SkinGUI::HandleSkinClicked);
            skinViews.emplace_back(card);
        }
    }
    Refresh();
}

// The controller decides when there is one. Without a player, the answer comes from the skin's
// default and then the saved ids, compared trimmed and ignoring case; with no save either, just
// the default skins count as owned.
bool SkinGUI::IsOwned(const SkinData& skin) const {
    if (PlayerSkinController* controller = skinSystem.Get()) return controller->IsSkinOwned(skin.ID);
    if (skin.UnlockedByDefault()) return true;
    SaveSystem* save = saveSystem.Get();
    if (!save) return false;
    const std::vector<std::string>& owned = save->Data().shop.ownedSkinIds;
    return std::any_of(owned.begin(), owned.end(),
                       [&](const std::string& id) { return Strings::EqualsIgnoreCase(Strings::Trim(id), skin.ID); });
}

bool SkinGUI::IsWorn(const SkinData& skin) const {
    if (PlayerSkinController* controller = skinSystem.Get()) return controller->IsSkinEquipped(skin.ID);
    SaveSystem* save = saveSystem.Get();
    return save && Strings::EqualsIgnoreCase(Strings::Trim(save->Data().shop.equippedSkinId), skin.ID);
}

// Card number n shows visible skin number n, which holds as long as both lists come from the same
// database order. It makes no cards: skins beyond the last card are left out until a Rebuild.
void SkinGUI::Refresh() {
    size_t card = 0;
    for (SkinData* skin : GetVisibleShopSkins()) {
        if (card >= skinViews.size()) break;
        if (ShopSkinCard* view = skinViews[card].Get()) {
            int required = skin->RequiredAds();
            SaveSystem* save = saveSystem.Get();
            int progress =
                save && required > 0
                    ? ShopAdProgress::Watched(save->Data().shop, ShopAdProgress::Key(kAdCategory, skin->ID), required)
                    : 0;
            view->Bind(skin, IsOwned(*skin), Strings::EqualsIgnoreCase(skin->ID, selectedSkinId), IsWorn(*skin),
                       progress, required);
        }
        // Counts even when the view is gone, so the later skins stay on their own cards: if card 1
        // of 0 to 2 is lost, skin 2 still goes to card 2.
        ++card;
    }

    SkinData* selected = nullptr;
    if (!selectedSkinId.empty()) {
        // The controller's lookup is used when there is a player; the screen's own database serves
        // otherwise.
        if (PlayerSkinController* controller = skinSystem.Get()) {
            selected = controller->GetSkinById(selectedSkinId);
        } else if (SkinDatabase* db = skinDatabase.Get()) {
            selected = db->GetSkinById(selectedSkinId);
        }
    }
    if (Image* preview = selectedSkinPreviewImage.Get()) {
        Sprite* icon = selected ? selected->ShopIcon() : nullptr;
        preview->sprite = icon;
        preview->SetEnabled(icon != nullptr);
    }
    if (Text* name = selectedSkinNameText.Get()) name->SetText(selected ? selected->DisplayName() : std::string());
    // True implies a found skin, which is what allows the dereference of selected in the next
    // call.
    bool owned = selected && IsOwned(*selected);
    ShowActionButton(!selectedSkinId.empty(), owned, owned && IsWorn(*selected), skinDatabase != nullptr);
}

void SkinGUI::HandleSkinClicked(ShopSkinCard& card) {
    // The card holds a reference that can be empty, in which case the tap changes nothing.
    SkinData* skin = card.BoundSkin();
    if (!skin) return;
    // Selecting neither equips nor saves; Refresh moves the marker and restyles the action button.
    selectedSkinId = skin->ID;
    Refresh();
}

void SkinGUI::HandleSkinChanged(const std::string&) {
    Refresh();
}

// Takes one of three ways for the selected skin: equip it when owned, show an ad while some are
// still needed, or unlock it at once. Without a player or a known skin the tap does nothing.
void SkinGUI::HandleActionClicked() {
    PlayerController* player = PlayerController::Ins();
    skinSystem = player ? player->SkinSystem() : nullptr;
    saveSystem = SaveSystem::Ins();
    PlayerSkinController* controller = skinSystem.Get();
    SkinData* skin = controller && !selectedSkinId.empty() ? controller->GetSkinById(selectedSkinId) : nullptr;
    if (!skin) return;
    if (controller->IsSkinOwned(skin->ID)) {
        controller->EquipSkin(skin->ID);
        if (saveImmediatelyAfterAction && saveSystem) saveSystem->Save();
        Refresh();
        return;
    }
    const int required = skin->RequiredAds();
    const std::string key = ShopAdProgress::Key(kAdCategory, skin->ID);
    SaveSystem* save = saveSystem.Get();
    // Stays 0 without a save, so a skin that needs ads then still leads to the ad.
    const int progress = save && required > 0 ? ShopAdProgress::Watched(save->Data().shop, key, required) : 0;
    if (required > 0 && progress < required) {
        AdManager* ads = AdManager::Ins();
        if (!ads) return;
        std::string location(Strings::Trim(rewardedAdLocation));
        // A location left blank in the settings falls back to this name.
        if (location.empty()) location = "get_skin_ads";
        Ref<SkinGUI> self(this);
        ads->ShowRewardedVideo(
            location, [self, id = skin->ID, key, required, writeNow = saveImmediatelyAfterAction](bool finished) {
                if (self) {
                    self->HandleAdFinished(id, key, required, finished);
                } else if (finished) {
                    ShopAdProgress::AddWatched(SaveSystem::Ins(), key, required, writeNow);
                }
            });
        return;
    }
    // Reached when the skin needs no ads, or when the count is already full though the skin is not
    // owned yet.
    UnlockAndEquip(*controller, *skin);
    Refresh();
}

void SkinGUI::HandleAdFinished(const std::string& skinId, const std::string& key, int required, bool finished) {
    // The world may have changed while the ad played: the player of now, if any.
    saveSystem = SaveSystem::Ins();
    PlayerController* player = PlayerController::Ins();
    skinSystem = player ? player->SkinSystem() : nullptr;
    if (finished) {
        SaveSystem* save = saveSystem.Get();
        ShopAdProgress::AddWatched(save, key, required, saveImmediatelyAfterAction);
        PlayerSkinController* controller = skinSystem.Get();
        SkinData* skin = controller ? controller->GetSkinById(skinId) : nullptr;
        // Reads the count back after adding. With 3 required, the second ad gives 2 and unlocks
        // nothing; the third gives 3 and unlocks. Without a save or a player no unlock follows.
        if (save && skin && ShopAdProgress::Watched(save->Data().shop, key, required) >= required) {
            UnlockAndEquip(*controller, *skin);
        }
    }
    // Runs for an unfinished ad too, as does the layer's return below, so the screen is restored
    // either way.
    Refresh();
    RestoreShopLayer();
}

void SkinGUI::UnlockAndEquip(PlayerSkinController& controller, SkinData& skin) {
    // OwnSkin can set off handlers outside this class, so the controller is held by Ref and
    // checked again before equipping.
    Ref<PlayerSkinController> keep(&controller);
    // The event is logged when OwnSkin reports success, and equipping is tried in either case.
    if (controller.OwnSkin(skin.ID, true, true)) {
        if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
            logger->LogEvent("own_skin", AnalyticsParameter{"skin_id", skin.ID});
        }
    }
    if (keep) keep->EquipSkin(skin.ID);
    // Written once, after both steps, so the file holds the new skin as owned and worn together.
    if (saveImmediatelyAfterAction && saveSystem) saveSystem->Save();
}

// Gives a skin without ads and selects it. A missing player, blank id or unknown skin returns
// false with nothing granted. Otherwise the result is that of EquipSkin, while the selection, save
// and refresh happen whatever it says.
bool SkinGUI::GrantAndEquipSkin(const std::string& skinId) {
    RefreshSystems();
    PlayerSkinController* controller = skinSystem.Get();
    if (!controller || Strings::Trim(skinId).empty()) return false;
    SkinData* skin = controller->GetSkinById(skinId);
    if (!skin) return false;
    // A skin already owned is not granted again, so it logs no second event.
    if (!controller->IsSkinOwned(skin->ID) && controller->OwnSkin(skin->ID, true, true)) {
        if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
            logger->LogEvent("own_skin", AnalyticsParameter{"skin_id", skin->ID});
        }
    }
    bool equipped = controller->EquipSkin(skin->ID);
    selectedSkinId = skin->ID;
    if (saveImmediatelyAfterAction && saveSystem) saveSystem->Save();
    Refresh();
    return equipped;
}

}  // namespace clackrun
