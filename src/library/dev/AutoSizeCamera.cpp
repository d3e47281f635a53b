/*
 * Creation records the camera's own size and field of view, and each update scales those records
 * rather than the camera's current values, so repeated updates do not compound.
 */
#include "AutoSizeCamera.h"

#include "engine/scene/SceneObject.h"

namespace clackrun {

void AutoSizeCamera::Describe(Type<AutoSizeCamera>& type) {
    type.Base<Component>()
        .Field("defaultScreen", &AutoSizeCamera::defaultScreen)
        .Field("matchType", &AutoSizeCamera::matchType)
        .Action("UpdateSize", &AutoSizeCamera::UpdateSize);
}

void AutoSizeCamera::OnCreate() {
    mainCamera = Owner().GetComponent<Camera>();
    if (!mainCamera) return;
    defaultOrthoSize = mainCamera->orthographicSize;
    defaultFieldOfView = mainCamera->fieldOfView;
    UpdateSize();
}

void AutoSizeCamera::UpdateSize() {
    if (!mainCamera) return;
    // A ratio of 1.2 turns a recorded size of 5 into 6, however often this runs.
    float ratio = CameraExtension::GetSizeRatioByScreen(matchType, defaultScreen);
    mainCamera->orthographicSize = ratio * defaultOrthoSize;
    mainCamera->fieldOfView = ratio * defaultFieldOfView;
}

}  // namespace clackrun
