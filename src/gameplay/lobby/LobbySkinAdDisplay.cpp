/*
 * Drives a stand's model, its ad button and its pad from one skin record. Enabling attaches the
 * listeners, builds the model, sets up the button and reads ownership; disabling detaches the
 * listeners and leaves the model in place. A completed ad run goes through UnlockSkinFromAd to the
 * skin controller, and ownership changes made elsewhere return through HandleSkinChanged; both
 * paths end in RefreshState, which shows or hides the button. The pad component at the end
 * forwards the player's contact to EquipOwnedSkinFromTrigger. OnCreate must run before the first
 * build, because ApplyRunValues ignores a parameter whose hash is still zero.
 */
#include "gameplay/lobby/LobbySkinAdDisplay.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/world_objects/WatchAdsButton.h"
#include "player/PlayerAnimationProfile.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinController.h"
#include "player/SkinData.h"

namespace clackrun {

void LobbySkinAdDisplay::Describe(Type<LobbySkinAdDisplay>& type) {
    using D = LobbySkinAdDisplay;
    type.Base<Component>()
        .Field("skin", &D::skin)
        .Field("playerSkinController", &D::playerSkinController)
        .Field("animationProfiles", &D::animationProfiles)
        .Field("visualRoot", &D::visualRoot)
        .Field("rotateRoot", &D::rotateRoot)
        .Field("clearVisualRootBeforeSpawn", &D::clearVisualRootBeforeSpawn)
        .Field("preserveTemplateLocalTransform", &D::preserveTemplateLocalTransform)
        .Field("forceLocalIdentity", &D::forceLocalIdentity)
        .Field("playRunAnimation", &D::playRunAnimation)
        .Field("speedParam", &D::speedParam)
        .Field("movePlaybackSpeedParam", &D::movePlaybackSpeedParam)
        .Field("groundedParam", &D::groundedParam)
        .Field("fallingParam", &D::fallingParam)
        .Field("runSpeed01", &D::runSpeed01)
        .Field("runPlaybackSpeed", &D::runPlaybackSpeed)
        .Field("rotatePreview", &D::rotatePreview)
        .Field("localRotationAxis", &D::localRotationAxis)
        .Field("rotationDegreesPerSecond", &D::rotationDegreesPerSecond)
        .Field("watchAdsButton", &D::watchAdsButton)
        .Field("configureWatchButton", &D::configureWatchButton)
        .Field("rewardedAdLocation", &D::rewardedAdLocation)
        .Field("hideWatchButtonWhenOwned", &D::hideWatchButtonWhenOwned)
        .Field("equipAfterUnlock", &D::equipAfterUnlock)
        .Field("equipOwnedWhenPlayerInTrigger", &D::equipOwnedWhenPlayerInTrigger)
        .Field("saveImmediatelyAfterUnlock", &D::saveImmediatelyAfterUnlock)
        .Field("refreshPreviewAfterUnlock", &D::refreshPreviewAfterUnlock)
        .Field("debugCurrentSkinId", &D::debugCurrentSkinId)
        .Field("debugOwned", &D::debugOwned)
        .Action("Rebuild Preview", &D::RebuildPreview)
        .Action("Refresh State", &D::RefreshState);
}

void LobbySkinAdDisplay::OnCreate() {
    // Zero marks a parameter as unused, so a blank name switches that one off. The names are
    // hashed here only; changing a name field later has no effect on the stored hash.
    auto hash = [](const std::string& name) { return name.empty() ? 0 : Animator::StringToHash(name); };
    speedHash = hash(speedParam);
    movePlaybackSpeedHash = hash(movePlaybackSpeedParam);
    groundedHash = hash(groundedParam);
    fallingHash = hash(fallingParam);
}

void LobbySkinAdDisplay::OnEnable() {
    if (WatchAdsButton* button = watchAdsButton.Get()) {
        // Drops the earlier listener first, so that enabling twice in a row cannot unlock twice
        // for one completed ad run.
        if (buttonListener) button->OnGetSucess.RemoveListener(buttonListener);
        buttonListener = button->OnGetSucess.AddListener(*this, [this] { UnlockSkinFromAd(); });
    }
    SubscribeSkinController();
    RebuildPreview();
    ConfigureWatchButton();
    // Comes last because it has the final say on whether the button is visible, after the setup
    // above.
    RefreshState();
}

void LobbySkinAdDisplay::OnDisable() {
    if (WatchAdsButton* button = watchAdsButton.Get(); button && buttonListener)
        button->OnGetSucess.RemoveListener(buttonListener);
    buttonListener = 0;
    UnsubscribeSkinController();
}

// Looked up again on each call, so a replaced player is picked up at the next use. The result is
// null while neither a set controller nor a player exists.
PlayerSkinController* LobbySkinAdDisplay::SkinController() const {
    if (PlayerSkinController* set = playerSkinController.Get()) return set;
    PlayerController* player = PlayerController::Ins();
    return player ? player->SkinSystem() : nullptr;
}

// A skin owned elsewhere (a gift, the shop) must take the stand off sale at once.
void LobbySkinAdDisplay::SubscribeSkinController() {
    PlayerSkinController* controller = SkinController();
    // Covers an unchanged controller, which must not get the handler twice, and also none against
    // none. If the controller has changed or vanished, the old one is released before anything
    // else.
    if (controller == subscribedController.Get()) return;
    UnsubscribeSkinController();
    if (!controller) return;
    controller->OwnedSkinChanged.Add(*this, &LobbySkinAdDisplay::HandleSkinChanged);
    subscribedController = controller;
}

void LobbySkinAdDisplay::UnsubscribeSkinController() {
    if (PlayerSkinController* controller = subscribedController.Get())
        controller->OwnedSkinChanged.Remove(*this, &LobbySkinAdDisplay::HandleSkinChanged);
    subscribedController = nullptr;
}

void LobbySkinAdDisplay::HandleSkinChanged(const std::string& id) {
    // Ids match regardless of case and outer spaces: " Fox" and "fox" are the same skin. Changes
    // to other skins are ignored.
    if (skin && Strings::EqualsIgnoreCase(Strings::Trim(id), Strings::Trim(skin->ID))) RefreshState();
}

void LobbySkinAdDisplay::ClearCurrentModel() {
    if (SceneObject* model = currentModel.Get()) {
        // Switching off and detaching come before Destroy so that the model has left visualRoot
        // whenever the destruction takes effect; the sweep below then cannot meet it a second
        // time.
        model->SetActive(false);
        model->GetTransform().SetParent(nullptr);
        SceneObject::Destroy(*model);
    }
    currentModel = nullptr;
    currentAnimator = nullptr;
    Transform* root = visualRoot.Get();
    if (!clearVisualRootBeforeSpawn || !root) return;
    // Runs backward because each detached child shortens the list: three children are taken as 2,
    // 1, 0. The test comes before the decrement, so an empty root skips the body and the unsigned
    // index is never used wrapped.
    for (size_t i = root->ChildCount(); i-- > 0;) {
        SceneObject& child = root->GetChild(i).Owner();
        child.SetActive(false);
        child.GetTransform().SetParent(nullptr);
        SceneObject::Destroy(child);
    }
}

void LobbySkinAdDisplay::RebuildPreview() {
    SceneObject* prefab = skin ? skin->SkinPrefab() : nullptr;
    // Checked before anything is cleared, so an incomplete setup leaves the previous model
    // standing.
    if (!skin || !prefab || !visualRoot) {
        Log::Error("[LobbySkinAdDisplay] Assign Skin, the skin's model template and Visual Root.");
        return;
    }
    ClearCurrentModel();
    SceneObject& model = SceneObject::Instantiate(*prefab, visualRoot.Get());
    model.SetName(prefab->Name());
    // The template's own pose survives only with forceLocalIdentity off and
    // preserveTemplateLocalTransform on.
    if (forceLocalIdentity || !preserveTemplateLocalTransform) {
        model.GetTransform().SetLocal(glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1));
    }
    currentModel = &model;
    Animator* animator = model.GetComponentInChildren<Animator>(true);
    // The model stays on the stand without animation: currentAnimator was cleared above, so
    // ApplyRunValues returns early for it.
    if (!animator) {
        Log::Error("[LobbySkinAdDisplay] Skin '{}' preview model has no Animator.", skin->ID);
        return;
    }
    currentAnimator = animator;
    AnimatorController* controller = nullptr;
    // Kept apart from the controller pointer, so a matching profile with no controller assigned is
    // not reported as missing. The first matching profile wins; without a controller from it, the
    // animator keeps the one it came with.
    bool found = false;
    for (const Ref<PlayerAnimationProfile>& profile : animationProfiles) {
        if (profile && profile->ID == skin->AnimationProfileId()) {
            controller = profile->animatorController.Get();
            found = true;
            break;
        }
    }
    if (!found) {
        Log::Error("[LobbySkinAdDisplay] Missing Animation Profile '{}' for skin '{}'.", skin->AnimationProfileId(),
                   skin->ID);
    }
    animator->SetEnabled(true);
    animator->updateMode = AnimatorUpdateMode::Normal;
    animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    if (controller) animator->SetController(controller);
    animator->Rebind();
    animator->Update(0);
    // Must follow SetController, since the values are matched against the parameters the animator
    // has at that moment. This one call happens even with playRunAnimation off.
    ApplyRunValues();
}

void LobbySkinAdDisplay::ApplyRunValues() {
    Animator* animator = currentAnimator.Get();
    if (!animator) return;
    // Accepts a hash only if the animator has that parameter with the expected type, so a
    // controller lacking one of the four is simply not given it.
    auto typed = [&](int hash, AnimatorParameterType type) {
        if (hash == 0) return false;
        for (const AnimatorParameterInfo& p : animator->Parameters()) {
            if (p.hash == hash) return p.type == type;
        }
        return false;
    };
    // Negative speeds become 0, and a playback speed of 0 becomes 0.01, so the second value handed
    // over stays positive.
    if (typed(speedHash, AnimatorParameterType::Float)) animator->SetFloat(speedHash, std::max(0.0f, runSpeed01));
    if (typed(movePlaybackSpeedHash, AnimatorParameterType::Float))
        animator->SetFloat(movePlaybackSpeedHash, std::max(0.01f, runPlaybackSpeed));
    if (typed(groundedHash, AnimatorParameterType::Bool)) animator->SetBool(groundedHash, true);
    if (typed(fallingHash, AnimatorParameterType::Bool)) animator->SetBool(fallingHash, false);
}

void LobbySkinAdDisplay::OnFrame() {
    if (rotatePreview) {
        Transform* target = rotateRoot ? rotateRoot.Get() : visualRoot.Get();
        glm::vec3 axis = localRotationAxis;
        // A zero axis has no direction, and normalizing it would put invalid numbers into the
        // rotation.
        if (target && glm::length(axis) >= 1e-5f) {
            // Scaled by frame time, so the pace does not depend on frame rate: 35 degrees per
            // second over a 0.02 s frame is 0.7 degrees, a full turn in a little over ten seconds.
            float angle = glm::radians(rotationDegreesPerSecond * Time::Delta());
            // Multiplying on the right turns the target about its own local axis, on top of the
            // rotation it already has.
            target->SetLocalRotation(target->LocalRotation() * glm::angleAxis(angle, glm::normalize(axis)));
        }
    }
    if (playRunAnimation) ApplyRunValues();
}

std::string LobbySkinAdDisplay::RewardedAdLocation() const {
    std::string location(Strings::Trim(rewardedAdLocation));
    // The trimmed copy only decides whether the field is blank; other text is returned as entered.
    if (!location.empty()) return rewardedAdLocation;
    return "get_lobby_skin_" + (skin ? skin->ID : std::string());
}

void LobbySkinAdDisplay::ConfigureWatchButton() {
    WatchAdsButton* button = watchAdsButton.Get();
    if (!configureWatchButton || !button || !skin) return;
    button->SetTotal(skin->RequiredAds());
    button->location = RewardedAdLocation();
}

void LobbySkinAdDisplay::RefreshState() {
    PlayerSkinController* controller = SkinController();
    if (!skin || !controller) {
        Log::Error("[LobbySkinAdDisplay] Assign Skin and Player Skin Controller.");
        return;
    }
    // Follows the controller the state is read from, including one that appeared or changed after
    // the stand was enabled.
    SubscribeSkinController();
    debugCurrentSkinId = skin->ID;
    debugOwned = controller->IsSkinOwned(skin->ID);
    if (WatchAdsButton* button = watchAdsButton.Get(); button && hideWatchButtonWhenOwned) {
        // Equal values mean the button is wrong: visible though owned, or hidden though not owned.
        // Only then is it toggled, which spares a SetActive on every other refresh.
        if (button->Owner().ActiveSelf() == debugOwned) button->Owner().SetActive(!debugOwned);
    }
}

void LobbySkinAdDisplay::UnlockSkinFromAd() {
    PlayerSkinController* controller = SkinController();
    if (!skin || !controller) {
        Log::Error("[LobbySkinAdDisplay] Cannot unlock skin. Assign Skin and Player Skin Controller.");
        return;
    }
    // Ownership is recorded before the skin is equipped, and the refresh at the end hides the
    // button without depending on the controller's event.
    controller->OwnSkin(skin->ID, saveImmediatelyAfterUnlock, true);
    if (equipAfterUnlock) controller->EquipSkin(skin->ID);
    if (refreshPreviewAfterUnlock) RebuildPreview();
    RefreshState();
}

void LobbySkinAdDisplay::EquipOwnedSkinFromTrigger() {
    if (!equipOwnedWhenPlayerInTrigger) return;
    PlayerSkinController* controller = SkinController();
    if (!skin || !controller) {
        Log::Error("[LobbySkinAdDisplay] Cannot equip owned skin. Assign Skin and Player Skin Controller.");
        return;
    }
    // The pad can call this again and again while the player stands there, so it returns quietly
    // unless there is something to put on. A different skin chosen meanwhile is replaced at the
    // next call.
    if (!controller->IsSkinOwned(skin->ID) || controller->IsSkinEquipped(skin->ID)) return;
    controller->EquipSkin(skin->ID);
    RefreshState();
}

void LobbySkinAdEquipTrigger::Describe(Type<LobbySkinAdEquipTrigger>& type) {
    type.Base<Component>().Field("display", &LobbySkinAdEquipTrigger::display);
}

void LobbySkinAdEquipTrigger::OnEntityEnter(SceneObject& entity) {
    if (entity.CompareTag("Player") && display) display->EquipOwnedSkinFromTrigger();
}

// Covers a skin that becomes owned while the player is already on the pad, when no new enter would
// come.
void LobbySkinAdEquipTrigger::OnEntityStay(SceneObject& entity) {
    if (entity.CompareTag("Player") && display) display->EquipOwnedSkinFromTrigger();
}

}  // namespace clackrun
