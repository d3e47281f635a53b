/*
 * Registers the controller reference by name, on top of the fields BaseData registers.
 */
#include "player/PlayerAnimationProfile.h"

namespace clackrun {

void PlayerAnimationProfile::Describe(Type<PlayerAnimationProfile>& type) {
    type.Base<BaseData>().Field("animatorController", &PlayerAnimationProfile::animatorController);
}

}  // namespace clackrun
