/*
 * Holds the references the other player components read, and switches the capsule on and off for
 * them.
 */
#include "player/PlayerBody.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void PlayerBody::Describe(Type<PlayerBody>& type) {
    type.Base<Component>()
        .Field("characterController", &PlayerBody::characterController)
        .Field("visualRoot", &PlayerBody::visualRoot)
        .Field("rotateRoot", &PlayerBody::rotateRoot)
        .Field("currentModelRoot", &PlayerBody::currentModelRoot)
        .Field("currentAnimator", &PlayerBody::currentAnimator);
}

// Only stores the pair and raises no event: PlayerAnimator compares the animator with its own at
// its next tick and switches over then.
void PlayerBody::SetRuntimeModel(Transform* modelRoot, Animator* animator) {
    currentModelRoot = modelRoot;
    currentAnimator = animator;
}

void PlayerBody::ClearRuntimeModel() {
    currentModelRoot.Reset();
    currentAnimator.Reset();
}

// Does nothing when no capsule is assigned.
void PlayerBody::SetCharacterControllerEnabled(bool enabled) {
    if (CharacterController* cc = characterController.Get()) cc->SetEnabled(enabled);
}

}  // namespace clackrun
