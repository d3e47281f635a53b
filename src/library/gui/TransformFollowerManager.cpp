/*
 * Converts world points for interface elements. GetAnchorPos goes through the camera, from world
 * to screen pixels and then into the element's local space, while GetWorldPos uses no camera and
 * stays in world space. The camera is looked up when first needed and kept in _mCamera.
 */
#include "TransformFollowerManager.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace clackrun {

void TransformFollowerManager::Describe(Type<TransformFollowerManager>& type) {
    type.Base<Component>()
        .Field("worldFollowerParent", &TransformFollowerManager::worldFollowerParent)
        .Field("mainCavas", &TransformFollowerManager::mainCavas)
        .Field("_mCamera", &TransformFollowerManager::_mCamera);
}

void TransformFollowerManager::TryGetCamera() {
    // Looks again only when the reference is empty.
    if (_mCamera) return;
    Log::Info("Get cam");
    _mCamera = Camera::Main();
}

glm::vec2 TransformFollowerManager::GetAnchorPos(RectTransform* UIElementParent, glm::vec3 position) {
    TryGetCamera();
    Camera* camera = _mCamera.Get();
    if (!camera || !UIElementParent) return {0, 0};
    // Tested before projecting, because a perspective projection can also put a point behind the
    // camera on the screen.
    if (camera->GetTransform().InverseTransformPoint(position).z < 0) return OffScreen;
    glm::vec3 screen = camera->WorldToScreenPoint(position);
    // Screen-space canvases, overlay or camera, are both drawn over the view in
    // screen pixels, so the same conversion serves either render mode.
    return UIElementParent->ScreenToLocal(glm::vec2(screen));
}

glm::vec3 TransformFollowerManager::GetWorldPos(RectTransform* UIElementParent, glm::vec3 position) {
    if (!UIElementParent) return position;
    glm::vec3 origin = UIElementParent->GetTransform().Position();
    glm::vec3 local = UIElementParent->GetTransform().InverseTransformPoint(position);
    // Adds the local x and y to the element's origin and keeps its depth: origin (10, 5, 2) with
    // local (3, -1, 7) gives (13, 4, 2).
    return {origin.x + local.x, origin.y + local.y, origin.z};
}

}  // namespace clackrun
