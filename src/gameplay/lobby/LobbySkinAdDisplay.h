#pragma once
// A lobby stand that shows off one character skin: the skin's model runs in
// place and turns on the stand, and a world button beside it sells the skin
// for rewarded ads. The button hides once the skin is owned, however it was
// obtained; stepping onto the stand's pad then puts the skin on when it is not
// worn. The stand keeps only display state: ownership and the worn skin are
// the player's skin controller's. The preview model is a child of visualRoot
// and lives until the next build.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "player/IEntityEnter.h"

namespace clackrun {

class Animator;
class PlayerAnimationProfile;
class PlayerSkinController;
class SceneObject;
class SkinData;
class Transform;
class WatchAdsButton;

class LobbySkinAdDisplay final : public Component {
public:
    static void Describe(Type<LobbySkinAdDisplay>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void RebuildPreview();
    void UnlockSkinFromAd();
    void EquipOwnedSkinFromTrigger();
    void RefreshState();
    // The button's total and placement.
    void ConfigureWatchButton();
    void ApplyRunValues();
    std::string RewardedAdLocation() const;
    // The set controller, else the current player's.
    PlayerSkinController* SkinController() const;

    SceneObject* CurrentModel() const { return currentModel.Get(); }
    Animator* CurrentAnimator() const { return currentAnimator.Get(); }

    Ref<SkinData> skin;
    Ref<PlayerSkinController> playerSkinController;  // none: the current player's
    std::vector<Ref<PlayerAnimationProfile>> animationProfiles;
    Ref<Transform> visualRoot;
    Ref<Transform> rotateRoot;  // none: visualRoot
    bool clearVisualRootBeforeSpawn = true;
    bool preserveTemplateLocalTransform = false;
    bool forceLocalIdentity = true;  // wins over preserveTemplateLocalTransform
    bool playRunAnimation = true;
    std::string speedParam = "Speed";
    std::string movePlaybackSpeedParam = "MovePlaybackSpeed";
    std::string groundedParam = "IsGrounded";
    std::string fallingParam = "IsFalling";
    float runSpeed01 = 1;
    float runPlaybackSpeed = 1;
    bool rotatePreview = true;
    glm::vec3 localRotationAxis{0, 1, 0};
    float rotationDegreesPerSecond = 35;
    Ref<WatchAdsButton> watchAdsButton;
    bool configureWatchButton = true;
    std::string rewardedAdLocation = "get_lobby_skin_ads";  // blank: "get_lobby_skin_" + the skin's id
    bool hideWatchButtonWhenOwned = true;
    bool equipAfterUnlock = true;
    bool equipOwnedWhenPlayerInTrigger = true;
    bool saveImmediatelyAfterUnlock = true;
    bool refreshPreviewAfterUnlock = false;

    // Read-outs.
    std::string debugCurrentSkinId;
    bool debugOwned = false;

private:
    void ClearCurrentModel();
    void SubscribeSkinController();
    void UnsubscribeSkinController();
    void HandleSkinChanged(const std::string& id);

    Ref<SceneObject> currentModel;
    Ref<Animator> currentAnimator;
    Ref<PlayerSkinController> subscribedController;
    int speedHash = 0;
    int movePlaybackSpeedHash = 0;
    int groundedHash = 0;
    int fallingHash = 0;
    uint64_t buttonListener = 0;
};

// The skin stand's pad: the player standing on it wears the stand's skin once it is owned.
class LobbySkinAdEquipTrigger final : public Component, public IEntityEnter, public IEntityStay {
public:
    static void Describe(Type<LobbySkinAdEquipTrigger>& type);

    void OnEntityEnter(SceneObject& entity) override;
    void OnEntityStay(SceneObject& entity) override;

    Ref<LobbySkinAdDisplay> display;
};

}  // namespace clackrun
