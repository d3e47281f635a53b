#pragma once
// The skin shop: a card per skin flagged for the shop, a large picture of the
// selected one, and the one action button that unlocks it with rewarded ads
// (one per tap) or puts it on the player. Ownership and the worn skin belong
// to the player's skin controller, taken afresh at every use because the
// screen outlives worlds; the shop keeps only the ad progress. Shows the
// medium-rectangle ad while open. Made once by the screen controller from
// "GUI/SkinGUI" and kept for the process.
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "ui/frame/CanvasLayerRestore.h"
#include "ui/frame/ShowMrecGUI.h"
#include "ui/shop/ShopActionButton.h"

namespace clackrun {

class PlayerSkinController;
class SaveSystem;
class ShopSkinCard;
class SkinData;
class SkinDatabase;
class Transform;

class SkinGUI final : public ShowMrecGUI, public CanvasLayerRestore, public ShopActionButton {
public:
    static void Describe(Type<SkinGUI>& type);
    static constexpr const char* kItemPrefix = "SkinItem_";
    static constexpr const char* kAdCategory = "skin";

    std::string Location() const override { return "skin"; }

    void Open() override;
    void Close() override;
    // Owns (without ads) and equips a skin, and selects it; false when there is
    // no player or no such skin, or it cannot be worn.
    bool GrantAndEquipSkin(const std::string& skinId);
    void Rebuild();
    void RestoreShopLayer() { RestoreLayerAfterAction(*this); }

    void HandleSkinClicked(ShopSkinCard& card);
    void HandleActionClicked();
    void HandleSkinChanged(const std::string& skinId);

    // The catalog's non-empty entries flagged for the shop, in catalog order.
    const std::vector<SkinData*>& GetVisibleShopSkins();
    const std::string& SelectedSkinId() const { return selectedSkinId; }
    const std::vector<Ref<ShopSkinCard>>& SkinViews() const { return skinViews; }
    // The player's controller as last taken; none outside a world.
    PlayerSkinController* SkinSystem() const { return skinSystem.Get(); }

    Ref<SkinDatabase> skinDatabase;
    Ref<Transform> skinContentRoot;
    Ref<ShopSkinCard> skinItemTemplate;
    bool clearGeneratedItemsBeforeRebuild = true;
    Ref<Image> selectedSkinPreviewImage;
    Ref<Text> selectedSkinNameText;  // optional: the selected skin's name
    std::string rewardedAdLocation = "get_skin_ads";
    bool saveImmediatelyAfterAction = true;
    bool rebuildOnOpen = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshSystems();
    void Refresh();
    void SelectFirstVisibleSkinIfNeeded();
    void Subscribe();
    void Unsubscribe();
    // Without a player the save's shop section answers, read only.
    bool IsOwned(const SkinData& skin) const;
    bool IsWorn(const SkinData& skin) const;
    void UnlockAndEquip(PlayerSkinController& controller, SkinData& skin);
    void HandleAdFinished(const std::string& skinId, const std::string& key, int required, bool finished);

    Ref<PlayerSkinController> skinSystem;
    Ref<PlayerSkinController> subscribedSkinSystem;
    Ref<SaveSystem> saveSystem;
    std::string selectedSkinId;
    std::vector<Ref<ShopSkinCard>> skinViews;
    std::vector<SkinData*> visibleShopSkins;
    bool subscribed = false;
};

}  // namespace clackrun
