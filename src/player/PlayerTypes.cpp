/*
 * Enters the player layer's types into a TypeRegistry, so that each is known there under a text
 * name. One function does all the work: it adds the locomotion enum, then the movement, input and
 * damage components, and last the skin records, the skin catalog and the skin controller. It keeps
 * no state of its own; whatever is registered lives in the registry passed in.
 */
#include "player/PlayerTypes.h"

#include "player/CharacterControllerTrigger.h"
#include "player/ControlPositionJoyStick.h"
#include "player/PlayerAnimationProfile.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerBody.h"
#include "player/PlayerController.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerInput.h"
#include "player/PlayerJumpButton.h"
#include "player/PlayerLevelUpFeedback.h"
#include "player/PlayerMotor.h"
#include "player/PlayerMoveReporter.h"
#include "player/PlayerMovementConfig.h"
#include "player/PlayerShield.h"
#include "player/PlayerSkinController.h"
#include "player/SkinDatabase.h"

namespace clackrun {

// A new player type needs its header included above and a line here. The string is passed apart
// from the C++ type, so renaming a class leaves its registered name as it was until the string is
// edited too.
void RegisterPlayerTypes(TypeRegistry& types) {
    // Each state is paired with its text by hand, so an enumerator added to PlayerLocomotionState
    // has no name here until it gets a row.
    types.AddEnum<PlayerLocomotionState>("PlayerLocomotionState", {{"Idle", PlayerLocomotionState::Idle},
                                                                   {"Moving", PlayerLocomotionState::Moving},
                                                                   {"Jumping", PlayerLocomotionState::Jumping},
                                                                   {"Falling", PlayerLocomotionState::Falling},
                                                                   {"Climbing", PlayerLocomotionState::Climbing}});
    types.Add<PlayerMovementConfig>("PlayerMovementConfig");
    types.Add<PlayerBody>("PlayerBody");
    types.Add<PlayerInput>("PlayerInput");
    types.Add<PlayerMotor>("PlayerMotor");
    types.Add<PlayerAnimator>("PlayerAnimator");
    types.Add<PlayerMoveReporter>("PlayerMoveReporter");
    types.Add<PlayerDamageReceiver>("PlayerDamageReceiver");
    types.Add<PlayerShield>("PlayerShield");
    types.Add<PlayerController>("PlayerController");
    types.Add<CharacterControllerTrigger>("CharacterControllerTrigger");
    types.Add<ControlPositionJoyStick>("ControlPositionJoyStick");
    types.Add<PlayerJumpButton>("PlayerJumpButton");
    types.Add<PlayerLevelUpFeedback>("PlayerLevelUpFeedback");
    types.Add<PlayerAnimationProfile>("PlayerAnimationProfile");
    types.Add<SkinData>("SkinData");
    // SkinDatabase::Describe names this list instantiation as its base, so it has an entry of its
    // own, template argument included.
    types.Add<ListBaseData<SkinData>>("ListBaseData<SkinData>");
    types.Add<SkinDatabase>("SkinDatabase");
    types.Add<PlayerSkinController>("PlayerSkinController");
}

}  // namespace clackrun
