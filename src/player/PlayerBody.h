#pragma once
// Names the parts of the player that its components share: the capsule the
// motor moves, the rotate root that faces the run, and the visual root under
// which the skin's model lives. The runtime model fields are filled by the skin
// controller and read as none once that model is destroyed.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Animator;
class CharacterController;
class Transform;

class PlayerBody final : public Component {
public:
    static void Describe(Type<PlayerBody>& type);

    CharacterController* GetCharacterController() const { return characterController.Get(); }
    Transform* VisualRoot() const { return visualRoot.Get(); }
    Transform* RotateRoot() const { return rotateRoot.Get(); }
    Transform* CurrentModelRoot() const { return currentModelRoot.Get(); }
    Animator* CurrentAnimator() const { return currentAnimator.Get(); }

    void SetRuntimeModel(Transform* modelRoot, Animator* animator);
    void ClearRuntimeModel();
    void SetCharacterControllerEnabled(bool enabled);

    Ref<CharacterController> characterController;
    Ref<Transform> visualRoot;
    Ref<Transform> rotateRoot;  // turned by the motor; the root never turns by movement
    Ref<Transform> currentModelRoot;
    Ref<Animator> currentAnimator;
};

}  // namespace clackrun
