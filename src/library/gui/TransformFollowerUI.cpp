/*
 * Keeps an interface element placed over a world point, with TransformFollowerManager doing the
 * conversion into the parent's space. The setters return the object so that a spawner can chain
 * them; target and parent must be set before ResetPos, which computes the position from both.
 */
#include "TransformFollowerUI.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "library/gui/TransformFollowerManager.h"

namespace clackrun {

void TransformFollowerUI::Describe(Type<TransformFollowerUI>& type) {
    type.Base<RecyclableObject>()
        .Field("notFollowByTransform", &TransformFollowerUI::notFollowByTransform)
        .Field("rect", &TransformFollowerUI::rect);
}

void TransformFollowerUI::OnCreate() {
    rect = Owner().GetComponent<RectTransform>();
    OnCreated();
}

void TransformFollowerUI::OnFirstFrame() {
    // Replaces the parent given through SetParent by the one actually above this object in the
    // scene.
    if (SceneObject* up = Owner().Parent()) parent = up->GetComponent<RectTransform>();
}

void TransformFollowerUI::OnLateFrame() {
    Follow();
    OnFrameUpdate();
}

TransformFollowerUI& TransformFollowerUI::SetFollowTarget(Transform* followTarget) {
    target = followTarget;
    // Keeps a copy of the position at this moment, which GetAnchorPos uses when
    // notFollowByTransform is set. A null target leaves the old copy in place.
    if (followTarget) targetPosition = followTarget->Position();
    return *this;
}

TransformFollowerUI& TransformFollowerUI::SetParent(RectTransform* parentElement) {
    parent = parentElement;
    return *this;
}

TransformFollowerUI& TransformFollowerUI::ResetTransform() {
    // glm takes w first, so this is the identity rotation.
    GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    GetTransform().SetLocalScale(glm::vec3(1));
    return *this;
}

TransformFollowerUI& TransformFollowerUI::ResetPos() {
    targetAnchorPos = GetAnchorPos();
    if (RectTransform* own = rect.Get()) own->SetAnchoredPosition(targetAnchorPos);
    return *this;
}

glm::vec2 TransformFollowerUI::GetAnchorPos() const {
    TransformFollowerManager* manager = TransformFollowerManager::Ins();
    if (!manager) return {100, 100};
    if (notFollowByTransform) return manager->GetAnchorPos(parent.Get(), targetPosition);
    if (Transform* followed = target.Get()) return manager->GetAnchorPos(parent.Get(), followed->Position());
    // Fixed fallback when there is no target to follow, the same as without a manager.
    return {100, 100};
}

float TransformFollowerUI::GetRightZAngle(glm::vec2 direction) {
    // The factor turns radians into degrees, counted from the positive x axis: (0, 1) gives 90 and
    // (0, -1) gives -90. The length of the direction does not matter.
    return std::atan2(direction.y, direction.x) * 57.29578f;
}

}  // namespace clackrun
