/*
 * Takes a bot from a catalog of skins to a visible, animated model. ApplyRandomSkin feeds
 * GetRandomSkin's pick, which may be null, into ApplySkin, and that one call removes the old
 * model, builds the new one and rewires the driver. currentSkin, currentModel and currentAnimator
 * record the latest attempt, so the next one knows what to remove. A failed attempt ends in
 * DetachDriver, which leaves the driver without an animator.
 */
#include "BotSkinRandomizer.h"

#include "bots/visual/BotAnimationDriver.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/PlayerAnimationProfile.h"
#include "player/SkinData.h"
#include "player/SkinDatabase.h"

namespace clackrun {

void BotSkinRandomizer::Describe(Type<BotSkinRandomizer>& type) {
    type.Base<Component>()
        .Field("visualRoot", &BotSkinRandomizer::visualRoot)
        .Field("animationDriver", &BotSkinRandomizer::animationDriver)
        .Field("skinDatabase", &BotSkinRandomizer::skinDatabase)
        .Field("animationProfiles", &BotSkinRandomizer::animationProfiles)
        .Field("blockedSkinIds", &BotSkinRandomizer::blockedSkinIds)
        .Field("clearVisualRootBeforeApply", &BotSkinRandomizer::clearVisualRootBeforeApply)
        .Action("Apply Random Skin", &BotSkinRandomizer::ApplyRandomSkin);
}

// Ids match exactly and case counts, after blanks around the listed entry are trimmed: " knight "
// blocks "knight" but not "Knight". A null skin reads as not blocked, so callers must test for
// null themselves.
bool BotSkinRandomizer::IsBlocked(const SkinData* skin) const {
    if (!skin) return false;
    for (const std::string& id : blockedSkinIds) {
        std::string_view trimmed = Strings::Trim(id);
        // A blank entry in the list is skipped and blocks nothing.
        if (!trimmed.empty() && trimmed == skin->ID) return true;
    }
    return false;
}

// Filters first and draws once from what is left, so a long block list can't cause repeated draws.
// With five skins, one blocked and one without a prefab, the draw is among three.
SkinData* BotSkinRandomizer::GetRandomSkin() const {
    const SkinDatabase* db = skinDatabase.Get();
    if (!db || db->Count() == 0) return nullptr;
    // At most a dozen skins, once per spawn.
    std::vector<SkinData*> kept;
    for (int i = 0; i < db->Count(); ++i) {
        SkinData* skin = db->GetSkinByIndex(i);
        if (skin && skin->SkinPrefab() && !IsBlocked(skin)) kept.push_back(skin);
    }
    if (kept.empty()) return nullptr;
    return kept[Random::Range(0, static_cast<int>(kept.size()))];
}

// The first profile with the skin's id wins. Null is not a failure here: ApplySkin then leaves the
// prefab's own controller in place.
AnimatorController* BotSkinRandomizer::GetAnimatorController(const SkinData* skin) const {
    if (!skin) return nullptr;
    for (const Ref<PlayerAnimationProfile>& profile : animationProfiles) {
        if (profile && profile->HasSameID(skin->AnimationProfileId())) return profile->Controller();
    }
    return nullptr;
}

void BotSkinRandomizer::DestroyObject(SceneObject& object) {
    SceneObject::Destroy(object);
}

void BotSkinRandomizer::ClearCurrentModel() {
    if (SceneObject* model = currentModel.Get()) DestroyObject(*model);
    currentModel.Reset();
    currentAnimator.Reset();
}

// Removes every child of the root, including models this component didn't place.
void BotSkinRandomizer::ClearVisualRoot() {
    Transform* root = visualRoot.Get();
    if (!root) return;
    const auto& children = root->Children();
    // Goes from last to first, so a child leaving the list doesn't shift those still to be
    // visited.
    for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i) DestroyObject(*children[i]);
}

void BotSkinRandomizer::DetachDriver() {
    currentAnimator.Reset();
    if (BotAnimationDriver* driver = animationDriver.Get()) {
        driver->animator.Reset();
        // Must follow the reset, so that the driver refreshes against the empty reference.
        driver->RefreshAnimator();
    }
}

bool BotSkinRandomizer::ApplySkin(SkinData* skin) {
    // The old model goes before the new skin is checked, so a failed call leaves the bot without
    // its former look.
    ClearCurrentModel();
    if (clearVisualRootBeforeApply) ClearVisualRoot();
    currentSkin = skin;
    if (!skin || !skin->SkinPrefab() || !visualRoot || !animationDriver) {
        DetachDriver();
        Log::Error("[BotSkinRandomizer] Assign Visual Root, Animation Driver, Skin Database, and valid skin prefabs.");
        return false;
    }
    AnimatorController* controller = GetAnimatorController(skin);
    const SceneObject& prefab = *skin->SkinPrefab();
    SceneObject& model = SceneObject::Instantiate(prefab, visualRoot.Get());
    model.SetName(prefab.Name());
    Transform& t = model.GetTransform();
    // Zero offset, identity rotation (w comes first in glm::quat) and unit scale make the model
    // sit exactly on the visual root, whatever pose the prefab was saved with.
    t.SetLocalPosition(glm::vec3(0));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1));
    // Recorded before the animator check: a model without an animator stays visible, and the next
    // ClearCurrentModel can still remove it.
    currentModel = model;
    Animator* animator = model.GetComponentInChildren<Animator>(true);
    if (!animator) {
        DetachDriver();
        Log::Error("[BotSkinRandomizer] Skin '{}' has no Animator.", skin->ID);
        return false;
    }
    currentAnimator = animator;
    animator->SetEnabled(true);
    animator->updateMode = AnimatorUpdateMode::Normal;
    animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    // The controller goes in before Rebind, so the rebind and the zero-length update work with the
    // final controller. The driver gets the animator after both.
    if (controller) animator->SetController(controller);
    animator->Rebind();
    animator->Update(0);
    animationDriver->animator = animator;
    animationDriver->RefreshAnimator();
    return true;
}

}  // namespace clackrun
