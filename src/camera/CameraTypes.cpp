/*
 * Adds the camera pivot, touch panel and pull-in components to the type registry, each under its
 * class name.
 */
#include "camera/CameraTypes.h"

#include "camera/CameraPullIn.h"
#include "camera/TPSCameraTarget.h"
#include "camera/UITouchPanel.h"

namespace clackrun {

void RegisterCameraTypes(TypeRegistry& types) {
    types.Add<TPSCameraTarget>("TPSCameraTarget");
    types.Add<UITouchPanel>("UITouchPanel");
    types.Add<CameraPullIn>("CameraPullIn");
}

}  // namespace clackrun
