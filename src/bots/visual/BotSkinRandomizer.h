#pragma once
// Dresses a bot in a random character skin from the player's catalog: places
// the skin's model under the visual root, gives its animator the controller of
// the matching animation profile and hands that animator to the bot's
// animation driver. Skins listed in blockedSkinIds are never worn.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace clackrun {

class Animator;
class AnimatorController;
class BotAnimationDriver;
class PlayerAnimationProfile;
class SkinData;
class SkinDatabase;
class Transform;

class BotSkinRandomizer final : public Component {
public:
    static void Describe(Type<BotSkinRandomizer>& type);

    // A present skin with a model that is not blocked; none when there is no such skin.
    SkinData* GetRandomSkin() const;
    // False, leaving the bot without an animator, when the skin or a part is missing.
    bool ApplySkin(SkinData* skin);
    void ApplyRandomSkin() { ApplySkin(GetRandomSkin()); }
    bool IsBlocked(const SkinData* skin) const;
    AnimatorController* GetAnimatorController(const SkinData* skin) const;
    void ClearCurrentModel();
    void ClearVisualRoot();
    static void DestroyObject(SceneObject& object);

    SkinData* CurrentSkin() const { return currentSkin.Get(); }
    Animator* CurrentAnimator() const { return currentAnimator.Get(); }
    SceneObject* CurrentModel() const { return currentModel.Get(); }

    Ref<Transform> visualRoot;
    Ref<BotAnimationDriver> animationDriver;
    Ref<SkinDatabase> skinDatabase;
    std::vector<Ref<PlayerAnimationProfile>> animationProfiles;
    std::vector<std::string> blockedSkinIds;
    bool clearVisualRootBeforeApply = true;

private:
    void DetachDriver();

    Ref<SkinData> currentSkin;
    Ref<SceneObject> currentModel;
    Ref<Animator> currentAnimator;
};

}  // namespace clackrun
