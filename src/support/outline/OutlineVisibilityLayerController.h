#pragma once
// Lets an object be outlined only while the camera really sees it. A few times
// a second (on real time, so it keeps its pace while the game is paused) it
// tests whether any renderer under the root lies in the camera's view and,
// when so configured, is not hidden behind other geometry; while seen, the
// renderers' objects move to the visible layer ("Outline", which the renderer
// draws with an outline), otherwise to the hidden one ("Default"). Layers are
// written only when the state changes, and the state starts hidden, so objects
// keep their authored layers until a check first finds them seen.
//
// Renderers are cached when the component is created or enabled, or when the
// cache is refreshed; renderers added later count only after that. Put it on a
// root whose renderer objects carry no colliders: a collider re-entering the
// physics world would take the outline layer, which no physics mask holds.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Camera;
class Drawable;
class SceneObject;
class Transform;

class OutlineVisibilityLayerController final : public Component {
public:
    static void Describe(Type<OutlineVisibilityLayerController>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    // The edit hook: keeps the interval and padding in range.
    void OnValidate();

    void BuildCache();
    void ResolveLayers();
    void ApplyLayer(bool visible);
    void UpdateVisibilityLayer();
    bool IsVisibleByCamera();
    bool HasLineOfSight(const Bounds& bounds);
    void BuildSamplePoints(const Bounds& bounds);
    bool IsHitFromTarget(const Transform* hit) const;
    void ShowOutlineNow();
    void HideOutlineNow();

    bool IsUsingVisibleLayer() const { return isUsingVisibleLayer; }
    int VisibleLayer() const { return visibleLayer; }
    int HiddenLayer() const { return hiddenLayer; }
    const std::vector<Ref<Drawable>>& Renderers() const { return renderers; }
    const std::vector<Ref<SceneObject>>& LayerTargets() const { return layerTargets; }

    Ref<Transform> targetRoot;  // whose renderers are switched; this object's when unset
    Ref<Camera> targetCamera;   // the viewing camera; must be assigned unless the main one is wanted
    // Templates cannot name a scene's camera: with this on, an unset camera is
    // the main camera at the time of a check.
    bool useMainCameraWhenUnset = false;
    std::string visibleLayerName = "Outline";
    std::string hiddenLayerName = "Default";
    float checkInterval = 0.15f;  // real seconds between checks; at least 0.02 when edited
    bool includeInactiveRenderers = true;
    bool requireLineOfSight = true;
    int32_t occluderMask = -1;    // layer bits of what can block the view
    float boundsPadding = 0.05f;  // growth of each renderer's box in size, metres; at least 0 when edited
    bool debugLog = false;
    bool drawDebugRays = false;

private:
    Transform& Root() const;

    std::vector<Ref<Drawable>> renderers;
    std::vector<Ref<SceneObject>> layerTargets;  // each renderer's object, once
    FrustumPlanes frustumPlanes{};
    std::array<Vec3, 7> samplePoints{};
    int visibleLayer = -1;  // negative when the name is not a layer
    int hiddenLayer = -1;
    double nextCheckTime = 0;  // real time
    bool isUsingVisibleLayer = false;
    bool hasLoggedMissingCamera = false;
};

}  // namespace clackrun
