/*
 * Gives the place and facing for a teleport, taken from the landing transform, or from this object
 * when none is set.
 */
#include "TeleportPoint.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "gameplay/stage/StageDefinition.h"

namespace clackrun {

void TeleportPoint::Describe(Type<TeleportPoint>& type) {
    using P = TeleportPoint;
    type.Base<Component>()
        .Field("stage", &P::stage)
        .Field("landPoint", &P::landPoint)
        .Field("useRotation", &P::useRotation)
        .Field("positionOffset", &P::positionOffset)
        .Field("gizmoColor", &P::gizmoColor)
        .Field("gizmoRadius", &P::gizmoRadius)
        .Field("forwardLineLength", &P::forwardLineLength);
}

void TeleportPoint::OnCreate() {
    gizmoRadius = std::max(0.01f, gizmoRadius);
    forwardLineLength = std::max(0.0f, forwardLineLength);
}

Transform& TeleportPoint::Landing() const {
    return landPoint ? *landPoint : GetTransform();
}

glm::vec3 TeleportPoint::Position() const {
    // The offset is added as it stands, not turned by the landing's rotation: (0, 1, 0) on a
    // landing at (2, 0, 5) gives (2, 1, 5).
    return Landing().Position() + positionOffset;
}

glm::quat TeleportPoint::Rotation() const {
    return Landing().Rotation();
}

}  // namespace clackrun
