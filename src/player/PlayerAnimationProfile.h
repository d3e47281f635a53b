#pragma once
// Names the animator controller for a group of skins; skins, lobby stands and
// bots pick a profile by its exact ID ("boy" does not match "Boy"). Every such
// controller meets PlayerAnimator's parameter contract, or the part it uses.
#include "engine/animation/AnimatorController.h"
#include "library/core/BaseData.h"

namespace clackrun {

class PlayerAnimationProfile final : public BaseData {
public:
    static void Describe(Type<PlayerAnimationProfile>& type);

    AnimatorController* Controller() const { return animatorController.Get(); }

    Ref<AnimatorController> animatorController;
};

}  // namespace clackrun
