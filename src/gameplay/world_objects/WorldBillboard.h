#pragma once
// Turns its object to face the camera after each frame's per-frame pass.
#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace clackrun {

class WorldBillboard final : public Component {
public:
    static void Describe(Type<WorldBillboard>& type);

    void SetCamera(Camera* camera) { targetCamera = camera; }
    void Face();

    void OnLateFrame() override { Face(); }

    Ref<Camera> targetCamera;  // the main camera when unset
    bool yAxisOnly = false;
    bool invertForward = false;
    glm::vec3 eulerOffset{0};  // degrees, in the object's own frame
};

}  // namespace clackrun
