/*
 * Keeps the player's owned and equipped skins in step with the save data and puts the chosen model
 * under the visual root. Creation loads the ids, grants the default skins and repairs an unusable
 * choice; the model is spawned on the first frame. Later changes come through OwnSkin and
 * EquipSkin, which update the lists in memory, write them out and raise events. ApplySkin alone
 * swaps the model, and hands its animator to the body and the animator driver.
 */
#include "player/PlayerSkinController.h"

#include "app/save/SaveSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/PlayerAnimationProfile.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerBody.h"
#include "player/SkinDatabase.h"

namespace clackrun {

namespace {

// Strips surrounding blanks but keeps the case, so stored ids retain their spelling; the
// comparisons that use the result ignore case instead.
std::string Normalize(std::string_view id) {
    return std::string(Strings::Trim(id));
}

void ToIdentity(Transform& t) {
    t.SetLocalPosition(glm::vec3(0));
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1));
}

}  // namespace

void PlayerSkinController::Describe(Type<PlayerSkinController>& type) {
    using C = PlayerSkinController;
    type.Base<Component>()
        .Field("body", &C::body)
        .Field("animatorDriver", &C::animatorDriver)
        .Field("visualRoot", &C::visualRoot)
        .Field("saveSystem", &C::saveSystem)
        .Field("skinDatabase", &C::skinDatabase)
        .Field("animationProfiles", &C::animationProfiles)
        .Field("defaultSkin", &C::defaultSkin)
        .Field("debugLog", &C::debugLog)
        .Field("equippedSkinId", &C::equippedSkinId)
        .Field("ownedSkinIds", &C::ownedSkinIds)
        .Field("currentSkin", &C::currentSkin)
        .Action("Apply Default Skin", &C::ApplyDefaultSkin)
        .Action("Apply Equipped Or Default Skin", &C::ApplyEquippedOrDefaultSkin);
}

void PlayerSkinController::OnCreate() {
    ValidateReferences();
    LoadFromSave(false);
}

void PlayerSkinController::OnFirstFrame() {
    ApplyEquippedOrDefaultSkin();
}

void PlayerSkinController::OnLateFrame() {
    // Nothing, animation included, moves the model's root off the visual root.
    if (SceneObject* model = currentSkinInstance.Get()) ToIdentity(model->GetTransform());
}

// An assigned save system takes precedence over the global instance. The result can still be null,
// and callers test for it.
SaveSystem* PlayerSkinController::Save() const {
    return saveSystem ? saveSystem.Get() : SaveSystem::Ins();
}

SkinData* PlayerSkinController::DefaultSkin() const {
    if (defaultSkin) return defaultSkin.Get();
    return skinDatabase ? skinDatabase->GetFirstSkin() : nullptr;
}

bool PlayerSkinController::ValidateReferences() const {
    bool ok = true;
    if (!skinDatabase) Log::Error("[PlayerSkinController] Skin Database is missing.");
    if (!body || !animatorDriver || !visualRoot) {
        Log::Error("[PlayerSkinController] Body, Animator Driver, and Visual Root must be assigned.");
        ok = false;
    }
    return ok;
}

// Compares without case but does not trim, so callers pass an id that has been through Normalize.
// Returns -1 when the id is not owned.
int PlayerSkinController::OwnedIndex(std::string_view id) const {
    for (size_t i = 0; i < ownedSkinIds.size(); ++i) {
        if (Strings::EqualsIgnoreCase(ownedSkinIds[i], id)) return static_cast<int>(i);
    }
    return -1;
}

void PlayerSkinController::LoadFromSave(bool applyAfterLoad) {
    SaveSystem* save = Save();
    // Without a save system the skins live in memory only: the defaults are granted on top of
    // whatever the fields already hold.
    if (!save) {
        GrantDefaults(false);
        RepairEquipped(false);
    } else {
        save->EnsureLoaded();
        const ShopSaveDataQZL& shop = save->Data().shop;
        ownedSkinIds.clear();
        for (const std::string& stored : shop.ownedSkinIds) {
            std::string id = Normalize(stored);
            // Blank ids are dropped and duplicates merged, first spelling kept: "Red" followed by
            // " red " leaves just "Red".
            if (!id.empty() && OwnedIndex(id) < 0) ownedSkinIds.push_back(std::move(id));
        }
        equippedSkinId = Normalize(shop.equippedSkinId);
        // Grants come before the repair, and both are told not to save, so any number of changes
        // ends in the single write below. A save that needed no change is not rewritten.
        bool granted = GrantDefaults(false);
        bool repaired = RepairEquipped(false);
        if (granted || repaired) WriteSave();
    }
    if (applyAfterLoad) ApplyEquippedOrDefaultSkin();
}

bool PlayerSkinController::GrantDefaults(bool writeSave) {
    bool changed = false;
    // The default skin may also be listed in the database. OwnSkin refuses the second grant, so it
    // is neither stored nor announced twice. The |= operator does not short-circuit, so each grant
    // runs even after an earlier one has succeeded.
    if (SkinData* skin = DefaultSkin()) changed |= OwnSkin(skin->ID, writeSave, true);
    if (SkinDatabase* db = skinDatabase.Get()) {
        for (const Ref<SkinData>& entry : db->Datas) {
            if (SkinData* skin = entry.Get(); skin && skin->UnlockedByDefault()) {
                changed |= OwnSkin(skin->ID, writeSave, true);
            }
        }
    }
    return changed;
}

// An equipped id is usable only if it is set, owned and still resolves to a skin. An owned id
// whose skin is gone from the data is replaced by the default as the equipped one, but stays in
// the owned list. Returns true when the equipped id was replaced, so that LoadFromSave knows to
// write.
bool PlayerSkinController::RepairEquipped(bool writeSave) {
    if (!equippedSkinId.empty() && IsSkinOwned(equippedSkinId) && GetSkinById(equippedSkinId)) return false;
    if (!skinDatabase && !defaultSkin) return false;
    SkinData* fallback = DefaultSkin();
    if (!fallback) return false;
    // The fallback must be owned as well, or the next ownership check would reject it again. This
    // does nothing if it already is.
    OwnSkin(fallback->ID, false, true);
    equippedSkinId = fallback->ID;
    if (writeSave) WriteSave();
    return true;
}

// Replaces the stored skin lists with the ones in memory, so LoadFromSave has to fill them before
// the first write, or stored skins would be lost.
void PlayerSkinController::WriteSave() {
    SaveSystem* save = Save();
    if (!save) return;
    save->EnsureLoaded();
    ShopSaveDataQZL& shop = save->GetDataForWrite().shop;
    shop.ownedSkinIds.clear();
    for (const std::string& id : ownedSkinIds) {
        if (!Strings::Trim(id).empty()) shop.ownedSkinIds.push_back(id);
    }
    shop.equippedSkinId = equippedSkinId;
    save->MarkDirty();
    save->SaveIfDirty();  // a skin change is on disk before the call returns
}

// Falling back to the default changes only the model shown, not equippedSkinId. With no default
// either, it returns quietly, whereas ApplyDefaultSkin passes null on and gets an error logged.
void PlayerSkinController::ApplyEquippedOrDefaultSkin() {
    SkinData* skin = GetSkinById(equippedSkinId);
    if (!skin) skin = DefaultSkin();
    if (skin) ApplySkin(skin);
}

void PlayerSkinController::ApplyDefaultSkin() {
    ApplySkin(DefaultSkin());
}

bool PlayerSkinController::IsSkinOwned(std::string_view skinId) const {
    std::string id = Normalize(skinId);
    return !id.empty() && OwnedIndex(id) >= 0;
}

bool PlayerSkinController::IsSkinEquipped(std::string_view skinId) const {
    std::string id = Normalize(skinId);
    return !id.empty() && Strings::EqualsIgnoreCase(equippedSkinId, id);
}

// Returns true only when the id is new; a blank or already owned id changes nothing, writes
// nothing and raises nothing. The write comes before the event, so with writeSave set, listeners
// run after the save call.
bool PlayerSkinController::OwnSkin(std::string_view skinId, bool writeSave, bool notify) {
    std::string id = Normalize(skinId);
    if (id.empty() || OwnedIndex(id) >= 0) return false;
    ownedSkinIds.push_back(id);
    if (writeSave) WriteSave();
    if (notify) OwnedSkinChanged.Raise(id);
    return true;
}

bool PlayerSkinController::EquipSkin(std::string_view skinId) {
    SkinData* skin = GetSkinById(skinId);
    // The order matters: ownership is checked before anything is spawned, and the id is stored
    // only after the model has been applied, so a failed call leaves the equipped id and the save
    // alone. Listeners of OnSkinApplied run inside ApplySkin and therefore still see the previous
    // equipped id.
    if (!skin || !IsSkinOwned(skin->ID) || !ApplySkin(skin)) return false;
    // Stores the skin's own spelling of the id rather than the caller's.
    equippedSkinId = skin->ID;
    WriteSave();
    EquippedSkinChanged.Raise(equippedSkinId);
    return true;
}

SkinData* PlayerSkinController::GetSkinById(std::string_view skinId) {
    ValidateReferences();
    if (SkinDatabase* db = skinDatabase.Get()) {
        if (SkinData* skin = db->GetSkinById(skinId)) return skin;
    }
    std::string id = Normalize(skinId);
    // Lets the default skin be found even when there is no database or it is not listed there.
    if (defaultSkin && !id.empty() && Strings::EqualsIgnoreCase(defaultSkin->ID, id)) return defaultSkin.Get();
    return nullptr;
}

// The returned list is a member refilled on each call, so a reference held from an earlier call
// changes with it; copy the list to keep it.
const std::vector<SkinData*>& PlayerSkinController::GetShopSkins() {
    shopSkins.clear();
    if (SkinDatabase* db = skinDatabase.Get()) {
        for (const Ref<SkinData>& entry : db->Datas) {
            if (SkinData* skin = entry.Get(); skin && skin->ShowInShop()) shopSkins.push_back(skin);
        }
    }
    return shopSkins;
}

// Uses its own list, so asking for these leaves the result of GetShopSkins intact.
const std::vector<SkinData*>& PlayerSkinController::GetInterstitialSkins() {
    interstitialSkins.clear();
    if (SkinDatabase* db = skinDatabase.Get()) {
        for (const Ref<SkinData>& entry : db->Datas) {
            if (SkinData* skin = entry.Get(); skin && skin->ShowInInterstitial()) interstitialSkins.push_back(skin);
        }
    }
    return interstitialSkins;
}

// Prefab, references and controller are all checked before the old model is destroyed, so a skin
// that fails those checks leaves the current one on screen.
bool PlayerSkinController::ApplySkin(SkinData* skin) {
    if (!skin) {
        Log::Error("[PlayerSkinController] Default Skin / requested Skin is missing.");
        return false;
    }
    SceneObject* prefab = skin->SkinPrefab();
    if (!prefab) {
        Log::Error("[PlayerSkinController] Skin Prefab is missing on skin '{}'.", skin->ID);
        return false;
    }
    if (!body || !animatorDriver || !visualRoot) {
        Log::Error("[PlayerSkinController] Body, Animator Driver, and Visual Root must be assigned.");
        return false;
    }
    AnimatorController* controller = nullptr;
    // A skin with no profile id finds no controller and is refused below. If two profiles share an
    // id, the first in the list is used.
    if (!skin->animationProfileId.empty()) {
        for (const Ref<PlayerAnimationProfile>& entry : animationProfiles) {
            // Profile IDs match exactly, unlike skin IDs.
            if (PlayerAnimationProfile* profile = entry.Get(); profile && profile->ID == skin->animationProfileId) {
                controller = profile->Controller();
                break;
            }
        }
    }
    if (!controller) {
        Log::Error(
            "[PlayerSkinController] Animator Controller is missing. Skin '{}' uses Animation Profile Id '{}'. Add a "
            "matching PlayerAnimationProfileQZL to Animation Profiles.",
            skin->ID, skin->animationProfileId);
        return false;
    }

    Transform& root = *visualRoot;
    if (SceneObject* old = currentSkinInstance.Get()) SceneObject::Destroy(*old);
    currentSkinInstance.Reset();
    // Clears every child, including ones this class did not spawn. Going from the last index down
    // keeps the remaining indices valid if a child leaves the list at once; three children are
    // visited as 2, 1, 0.
    for (size_t i = root.ChildCount(); i-- > 0;) SceneObject::Destroy(root.GetChild(i).Owner());

    SceneObject& copy = SceneObject::Instantiate(*prefab, &root);
    copy.SetName(prefab->Name());
    currentSkinInstance = copy;
    ToIdentity(copy.GetTransform());

    Animator* animator = copy.GetComponentInChildren<Animator>(true);  // the root first, then depth first
    if (!animator) {
        Log::Error("[PlayerSkinController] Spawned skin '{}' has no Animator.", skin->ID);
        return false;
    }
    // The animator gets its settings, its controller and a zero-length update before the body and
    // the driver receive it below.
    PlayerAnimator::ConfigureAnimator(*animator);
    animator->SetController(controller);
    animator->Rebind();
    animator->Update(0);
    currentSkin = skin;

    // Climbs from the animator to the direct child of the visual root: for root, model, rig with
    // the animator on the rig, the body gets the model. If the climb runs out of parents without
    // meeting the root, the animator's own transform is used.
    Transform* modelRoot = &animator->GetTransform();
    while (modelRoot->Parent() && modelRoot->Parent() != &root) modelRoot = modelRoot->Parent();
    if (!modelRoot->Parent()) modelRoot = &animator->GetTransform();
    body->SetRuntimeModel(modelRoot, animator);
    animatorDriver->SetAnimator(animator);
    if (debugLog) {
        Log::Info("[PlayerSkinController] Applied skin '{}' with animator '{}'.", skin->ID, animator->Owner().Name());
    }
    // Raised last, so listeners find currentSkin, the body and the driver already switched to the
    // new model.
    OnSkinApplied.Raise(*skin);
    return true;
}

}  // namespace clackrun
