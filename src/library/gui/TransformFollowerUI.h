#pragma once
// A pooled screen element that stands over a point of the world. It moves its
// anchored position after every frame's per-frame pass, in the space of the
// layer the follower manager spawned it into. With notFollowByTransform it
// keeps to where its target stood when it was set. Without a target it sits
// at (100, 100).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/RectTransform.h"
#include "library/core/RecyclableObject.h"

namespace clackrun {

class TransformFollowerUI : public RecyclableObject {
public:
    static void Describe(Type<TransformFollowerUI>& type);

    TransformFollowerUI& SetFollowTarget(Transform* followTarget);
    // Only the space positions are computed in; the hierarchy is not changed.
    TransformFollowerUI& SetParent(RectTransform* parentElement);
    TransformFollowerUI& ResetTransform();
    TransformFollowerUI& ResetPos();
    glm::vec2 GetAnchorPos() const;
    static float GetRightZAngle(glm::vec2 direction);

    Transform* Target() const { return target.Get(); }
    RectTransform* Rect() const { return rect.Get(); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

    bool notFollowByTransform = false;
    Ref<RectTransform> rect;
    Ref<Transform> target;
    Ref<RectTransform> parent;
    glm::vec2 targetAnchorPos{0};
    glm::vec3 targetPosition{0};

protected:
    virtual void OnCreated() {}
    virtual void OnFrameUpdate() {}

private:
    void Follow() { ResetPos(); }
};

}  // namespace clackrun
