/*
 * Builds a rotation from the camera-to-object direction, so without invertForward the object's
 * forward axis points away from the camera.
 */
#include "WorldBillboard.h"

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void WorldBillboard::Describe(Type<WorldBillboard>& type) {
    type.Base<Component>()
        .Field("targetCamera", &WorldBillboard::targetCamera)
        .Field("yAxisOnly", &WorldBillboard::yAxisOnly)
        .Field("invertForward", &WorldBillboard::invertForward)
        .Field("eulerOffset", &WorldBillboard::eulerOffset);
}

void WorldBillboard::Face() {
    Camera* camera = targetCamera ? targetCamera.Get() : Camera::Main();
    if (!camera) return;
    glm::vec3 direction = GetTransform().Position() - camera->GetTransform().Position();
    if (invertForward) direction = -direction;
    if (yAxisOnly) direction.y = 0;
    // With yAxisOnly, a camera straight above or below leaves no direction; normalizing zero would
    // give NaNs, so the last rotation stays.
    if (glm::dot(direction, direction) <= 1e-4f) return;
    direction = glm::normalize(direction);
    GetTransform().SetRotation(Math::LookRotation(direction) * Math::Euler(eulerOffset));
}

}  // namespace clackrun
