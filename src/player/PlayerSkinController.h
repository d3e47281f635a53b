#pragma once
// Keeps the player's skins: which are owned, which one is worn, and the worn
// skin's model under the body's visual root, bound to the animation driver.
// Ownership and the worn ID live in the save's shop section and are written
// through at once on every change. The spawned model is a child of the player
// and goes with it; CurrentSkinInstance reads as none once it is replaced.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace clackrun {

class PlayerAnimationProfile;
class PlayerAnimator;
class PlayerBody;
class SaveSystem;
class SceneObject;
class SkinData;
class SkinDatabase;
class Transform;

class PlayerSkinController final : public Component {
public:
    static void Describe(Type<PlayerSkinController>& type);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

    void LoadFromSave(bool applyAfterLoad);
    void ApplyEquippedOrDefaultSkin();
    void ApplyDefaultSkin();
    bool IsSkinOwned(std::string_view skinId) const;
    bool IsSkinEquipped(std::string_view skinId) const;
    bool OwnSkin(std::string_view skinId, bool writeSave = true, bool notify = true);
    bool EquipSkin(std::string_view skinId);
    bool ApplySkin(SkinData* skin);
    SkinData* GetSkinById(std::string_view skinId);
    // The controller's own list, emptied and refilled by the next call.
    const std::vector<SkinData*>& GetShopSkins();
    const std::vector<SkinData*>& GetInterstitialSkins();

    SkinData* CurrentSkin() const { return currentSkin.Get(); }
    SceneObject* CurrentSkinInstance() const { return currentSkinInstance.Get(); }
    SkinDatabase* Database() const { return skinDatabase.Get(); }
    const std::string& EquippedSkinId() const { return equippedSkinId; }
    // Owned IDs, trimmed, in the order first owned.
    const std::vector<std::string>& OwnedSkinIds() const { return ownedSkinIds; }

    Ref<PlayerBody> body;
    Ref<PlayerAnimator> animatorDriver;
    Ref<Transform> visualRoot;   // every child of it belongs to the skin
    Ref<SaveSystem> saveSystem;  // none: the SaveSystem instance
    Ref<SkinDatabase> skinDatabase;
    std::vector<Ref<PlayerAnimationProfile>> animationProfiles;
    Ref<SkinData> defaultSkin;  // none: the database's first entry
    bool debugLog = false;

    Event<SkinData&> OnSkinApplied;
    Event<const std::string&> OwnedSkinChanged;     // the trimmed ID
    Event<const std::string&> EquippedSkinChanged;  // the equipped ID

private:
    SaveSystem* Save() const;
    SkinData* DefaultSkin() const;
    bool ValidateReferences() const;
    bool GrantDefaults(bool writeSave);
    bool RepairEquipped(bool writeSave);
    void WriteSave();
    int OwnedIndex(std::string_view id) const;

    std::vector<std::string> ownedSkinIds;
    std::vector<SkinData*> shopSkins;
    std::vector<SkinData*> interstitialSkins;
    Ref<SkinData> currentSkin;
    Ref<SceneObject> currentSkinInstance;
    std::string equippedSkinId;
};

}  // namespace clackrun
