#pragma once
// A designer's tool: draws its object's collider as a gizmo and can fit a box
// collider around the renderers of the object and its active children.
#include "engine/core/Math.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Collider;

class ColliderGizmoTool final : public Component, public IGizmoSource {
public:
    static void Describe(Type<ColliderGizmoTool>& type);

    void OnCreate() override;

    // False, with the error logged and nothing changed, unless the target is a
    // box collider and some renderer was found.
    bool FitBoxColliderToChildRenderers();
    void FitAction() { FitBoxColliderToChildRenderers(); }
    // The collider on the same object becomes the target.
    void Reset();
    // After an edit: a missing target becomes the collider on the same object.
    void ValidateValues();

    Collider* TargetCollider() const { return targetCollider.Get(); }
    void DrawGizmos(Gizmos& gizmos, bool selected) override;

    Ref<Collider> targetCollider;
    Color wireColor{0, 1, 1, 1};
    Color fillColor{0, 1, 1, 0.12f};
    bool drawWhenNotSelected = false;
    bool drawFilled = true;
};

}  // namespace clackrun
