#pragma once
// Fits the camera on its object to the screen: its size and field of view
// scale with how the screen's ratio compares with the reference screen's.
#include "engine/render/Camera.h"
#include "library/extensions/CameraExtension.h"

namespace clackrun {

class AutoSizeCamera final : public Component {
public:
    static void Describe(Type<AutoSizeCamera>& type);

    void OnCreate() override;
    void UpdateSize();

    Ref<Camera> mainCamera;  // taken from the object at creation
    Vec2 defaultScreen{1920, 1080};
    AutoSizeMatchType matchType = AutoSizeMatchType::Width;
    float defaultOrthoSize = 0;    // taken from the camera at creation
    float defaultFieldOfView = 0;  // degrees, taken from the camera at creation
};

}  // namespace clackrun
