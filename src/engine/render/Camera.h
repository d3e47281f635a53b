#pragma once
// A camera in the scene: its transform places the view, these fields shape it.
// The render system draws from the main camera: the first enabled one tagged
// "MainCamera", else the first enabled one. Screen points are pixels with a
// lower-left origin in the render target (the window's drawable, or the
// system's headless size).
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Camera final : public Component {
public:
    static void Describe(Type<Camera>& type);

    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;   // metres
    float farClip = 400;     // metres
    bool orthographic = false;
    float orthographicSize = 5;  // half the height, metres
    Vec4 viewport{0, 0, 1, 1};   // x, y, width, height as shares of the target
    Color clearColor{0.5f, 0.75f, 1, 1};
    float detailBias = 1;  // above 1 keeps detailed meshes farther away

    // The main camera, or null.
    static Camera* Main();

    // The view as it stands now.
    CameraView View() const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return View().WorldToScreenPoint(world); }
    Ray ScreenPointToRay(Vec2 screen) const { return View().ScreenPointToRay(screen); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return View().ScreenToWorldPoint(screen); }
    FrustumPlanes Frustum() const { return View().Frustum(); }
    glm::ivec2 PixelSize() const;
};

}  // namespace clackrun
