/*
 * Draws the target collider's shape as a gizmo and, on request, sizes a box collider to the
 * combined bounds of the renderers. Both work on targetCollider, which ValidateValues fills from
 * the same object when it is empty, and both choose their path by the collider's actual type.
 */
#include "ColliderGizmoTool.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Drawable.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void ColliderGizmoTool::Describe(Type<ColliderGizmoTool>& type) {
    using T = ColliderGizmoTool;
    type.Base<Component>()
        .Field("targetCollider", &T::targetCollider)
        .Field("wireColor", &T::wireColor)
        .Field("fillColor", &T::fillColor)
        .Field("drawWhenNotSelected", &T::drawWhenNotSelected)
        .Field("drawFilled", &T::drawFilled)
        .Action("Fit Box Collider To Child Renderers", &T::FitAction)
        .Action("Reset", &T::Reset)
        .Action("Validate", &T::ValidateValues);
}

void ColliderGizmoTool::OnCreate() {
    ValidateValues();
}

void ColliderGizmoTool::Reset() {
    targetCollider = Ref<Collider>(Owner().GetComponent<Collider>());
}

void ColliderGizmoTool::ValidateValues() {
    // Only an empty target is replaced, so a collider assigned by hand, even one on another
    // object, is kept.
    if (!targetCollider.Get()) Reset();
}

bool ColliderGizmoTool::FitBoxColliderToChildRenderers() {
    auto* box = dynamic_cast<BoxCollider*>(targetCollider.Get());
    if (!box) {
        Log::Write(LogLevel::Error, "[ColliderGizmoTool] Target Collider must be a BoxCollider to fit renderers.",
                   this);
        return false;
    }
    // Empty until the first renderer, whose box then starts the union; starting from a default box
    // could draw an unrelated point into the result.
    std::optional<Bounds> all;
    for (Drawable* d : Owner().GetComponentsInChildren<Drawable>(false)) {
        Bounds b = d->WorldBounds();
        if (all) {
            all->Encapsulate(b);
        } else {
            all = b;
        }
    }
    if (!all) {
        Log::Write(LogLevel::Error, "[ColliderGizmoTool] No child renderers found.", this);
        return false;
    }
    const Transform& t = GetTransform();
    // Renderer bounds are in world space while the box is set in local space. With the object at
    // (1,0,0), unrotated and unscaled, world corners (2,0,0) and (4,2,2) become (1,0,0) and
    // (3,2,2), giving centre (2,1,1) and size (2,2,2).
    glm::vec3 a = t.InverseTransformPoint(all->Min()), b = t.InverseTransformPoint(all->Max());
    box->center = (a + b) * 0.5f;
    // A negative scale can swap the corners along an axis; the absolute value keeps the size
    // positive.
    box->size = glm::abs(b - a);
    box->Refresh();
    return true;
}

void ColliderGizmoTool::DrawGizmos(Gizmos& gizmos, bool selected) {
    if (!selected && !drawWhenNotSelected) return;
    Collider* c = targetCollider.Get();
    if (!c) return;
    const Transform& t = c->GetTransform();
    glm::vec3 scale = glm::abs(t.LossyScale());
    // Spheres are drawn in world space, so their scale is applied by hand using the largest axis:
    // radius 0.5 under scale (1,2,1) is drawn as 1.
    float largest = std::max(scale.x, std::max(scale.y, scale.z));
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        gizmos.matrix = t.LocalToWorld();
        if (drawFilled) {
            gizmos.color = fillColor;
            gizmos.DrawCube(box->center, box->size);
        }
        gizmos.color = wireColor;
        gizmos.DrawWireCube(box->center, box->size);
        // Back to identity, so that shapes drawn afterwards in world coordinates are not moved by
        // this collider's transform.
        gizmos.matrix = glm::mat4(1);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
        glm::vec3 center = t.TransformPoint(sphere->center);
        if (drawFilled) {
            gizmos.color = fillColor;
            gizmos.DrawSphere(center, sphere->radius * largest);
        }
        gizmos.color = wireColor;
        gizmos.DrawWireSphere(center, sphere->radius * largest);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
        gizmos.color = wireColor;
        gizmos.DrawWireSphere(t.TransformPoint(capsule->center), capsule->radius * largest);
    }
}

}  // namespace clackrun
