/*
 * Polls for visibility and switches a cached set of objects between two layers when the answer
 * changes. OnFrame limits the rate, UpdateVisibilityLayer settles on a camera, IsVisibleByCamera
 * runs the frustum and ray tests, and ApplyLayer writes the result. BuildCache and ResolveLayers
 * must both have run before ApplyLayer can do anything, because it works on the cached objects and
 * the resolved layer indices. The isUsingVisibleLayer flag is the memory between checks that keeps
 * an unchanged answer from writing layers again.
 */
#include "OutlineVisibilityLayerController.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void OutlineVisibilityLayerController::Describe(Type<OutlineVisibilityLayerController>& type) {
    using O = OutlineVisibilityLayerController;
    type.Base<Component>()
        .Field("targetRoot", &O::targetRoot)
        .Field("targetCamera", &O::targetCamera)
        .Field("useMainCameraWhenUnset", &O::useMainCameraWhenUnset)
        .Field("visibleLayerName", &O::visibleLayerName)
        .Field("hiddenLayerName", &O::hiddenLayerName)
        .Field("checkInterval", &O::checkInterval)
        .Field("includeInactiveRenderers", &O::includeInactiveRenderers)
        .Field("requireLineOfSight", &O::requireLineOfSight)
        .Field("occluderMask", &O::occluderMask)
        .Field("boundsPadding", &O::boundsPadding)
        .Field("debugLog", &O::debugLog)
        .Field("drawDebugRays", &O::drawDebugRays)
        .Action("Refresh Renderer Cache", &O::BuildCache)
        .Action("Show Outline Now", &O::ShowOutlineNow)
        .Action("Hide Outline Now", &O::HideOutlineNow);
}

void OutlineVisibilityLayerController::OnCreate() {
    BuildCache();
    ResolveLayers();
    // The state already starts as hidden, so on a fresh component this returns at ApplyLayer's
    // guard and writes no layer.
    ApplyLayer(false);
}

void OutlineVisibilityLayerController::OnEnable() {
    BuildCache();
    ResolveLayers();
    // Zero makes the first frame after enabling run a check at once instead of waiting out an
    // interval left from before.
    nextCheckTime = 0;
}

void OutlineVisibilityLayerController::OnDisable() {
    // No checks run while the component is disabled, so the outline is taken off here; otherwise
    // objects last seen would stay on the visible layer.
    ApplyLayer(false);
}

void OutlineVisibilityLayerController::OnValidate() {
    checkInterval = std::max(0.02f, checkInterval);
    boundsPadding = std::max(0.0f, boundsPadding);
}

void OutlineVisibilityLayerController::OnFrame() {
    double now = Time::RealTime();
    if (now < nextCheckTime) return;
    // Counted from now and not from the missed due time, so a long frame is followed by one check,
    // not a burst. With 0.15, a check at 10.00 allows the next from 10.15.
    nextCheckTime = now + checkInterval;
    UpdateVisibilityLayer();
}

Transform& OutlineVisibilityLayerController::Root() const {
    return targetRoot ? *targetRoot : GetTransform();
}

void OutlineVisibilityLayerController::BuildCache() {
    renderers.clear();
    layerTargets.clear();
    std::vector<Drawable*> found;
    Root().Owner().GetComponentsInChildren(found, includeInactiveRenderers);
    for (Drawable* renderer : found) {
        if (!renderer) continue;
        renderers.emplace_back(renderer);
        SceneObject* object = &renderer->Owner();
        // An object with several renderers is listed once, so its layer is set once per change:
        // three renderers on two objects give three entries in renderers and two in layerTargets.
        bool listed = std::any_of(layerTargets.begin(), layerTargets.end(),
                                  [object](const Ref<SceneObject>& o) { return o.Get() == object; });
        if (!listed) layerTargets.emplace_back(object);
    }
}

void OutlineVisibilityLayerController::ResolveLayers() {
    visibleLayer = Layers::NameToLayer(visibleLayerName);
    hiddenLayer = Layers::NameToLayer(hiddenLayerName);
    for (const std::string* name : {&visibleLayerName, &hiddenLayerName}) {
        // A negative index is kept after the error, and ApplyLayer then refuses to switch to that
        // side.
        if (Layers::NameToLayer(*name) < 0)
            Log::Error("[OutlineVisibilityLayerController] Layer '{}' was not found.", *name);
    }
}

void OutlineVisibilityLayerController::ApplyLayer(bool visible) {
    int layer = visible ? visibleLayer : hiddenLayer;
    // Returning on a negative layer leaves isUsingVisibleLayer as it was, so the switch is tried
    // again at later checks and succeeds once the name resolves.
    if (layer < 0 || visible == isUsingVisibleLayer) return;
    for (const Ref<SceneObject>& object : layerTargets)
        if (SceneObject* o = object.Get()) o->SetLayer(layer);
    isUsingVisibleLayer = visible;
    if (debugLog)
        Log::Info("[OutlineVisibilityLayerController] {} outline for '{}'.", visible ? "Show" : "Hide", Owner().Name());
}

void OutlineVisibilityLayerController::UpdateVisibilityLayer() {
    bool visible = false;
    // The main camera is stored in targetCamera, so it is looked up again only when that reference
    // is empty.
    if (!targetCamera && useMainCameraWhenUnset) targetCamera = Camera::Main();
    if (!targetCamera) {
        // The flag is never cleared, so the error appears once per component and not at each
        // check. Without a camera, visible stays false and the outline goes off.
        if (!hasLoggedMissingCamera) {
            Log::Error("[OutlineVisibilityLayerController] Assign Target Camera.");
            hasLoggedMissingCamera = true;
        }
    } else {
        visible = IsVisibleByCamera();
    }
    ApplyLayer(visible);
}

bool OutlineVisibilityLayerController::IsVisibleByCamera() {
    if (!targetCamera) return false;
    frustumPlanes = targetCamera->Frustum();
    for (const Ref<Drawable>& ref : renderers) {
        Drawable* renderer = ref.Get();
        // The cache may hold inactive renderers, so activity is tested at each check; a renderer
        // switched on later counts without a new cache.
        if (!renderer || !renderer->Enabled() || !renderer->Owner().ActiveInHierarchy()) continue;
        Bounds box = renderer->WorldBounds();
        // The padded box serves both the frustum test and the ray samples below, so padding also
        // moves the sample points outward.
        box.Expand(boundsPadding);
        if (!CameraView::Intersects(frustumPlanes, box)) continue;
        if (!requireLineOfSight || HasLineOfSight(box)) return true;
    }
    return false;
}

void OutlineVisibilityLayerController::BuildSamplePoints(const Bounds& bounds) {
    const Vec3 c = bounds.center;
    // Three quarters of the extent keeps the outer samples inside the box: with an extent of 2
    // along x they lie 1.5 either side of the centre.
    const Vec3 e = bounds.extents * 0.75f;
    samplePoints = {c,
                    c + Vec3(e.x, 0, 0),
                    c - Vec3(e.x, 0, 0),
                    c + Vec3(0, e.y, 0),
                    c - Vec3(0, e.y, 0),
                    c + Vec3(0, 0, e.z),
                    c - Vec3(0, 0, e.z)};
}

bool OutlineVisibilityLayerController::HasLineOfSight(const Bounds& bounds) {
    if (!targetCamera) return false;
    BuildSamplePoints(bounds);
    const Vec3 eye = targetCamera->GetTransform().Position();
    RenderSystem* debug = drawDebugRays ? RenderSystem::Current() : nullptr;
    for (const Vec3& sample : samplePoints) {
        Vec3 toSample = sample - eye;
        float distance = glm::length(toSample);
        // A sample practically at the eye counts as seen, which also keeps the division below away
        // from zero.
        if (distance <= 0.01f) return true;
        PhysicsHit hit;
        // The ray ends at the sample, so geometry behind it cannot block, and triggers are
        // ignored.
        bool blocked = Physics::Raycast(eye, toSample / distance, hit, distance, static_cast<uint32_t>(occluderMask),
                                        TriggerQuery::Ignore);
        if (debug) debug->DrawDebugLine(eye, sample, blocked ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1}, checkInterval);
        // One clear sample is enough. A hit on the target's own collider also counts as seen,
        // since otherwise the target would hide itself.
        if (!blocked || (hit.collider && IsHitFromTarget(&hit.collider->GetTransform()))) return true;
    }
    return false;
}

bool OutlineVisibilityLayerController::IsHitFromTarget(const Transform* hit) const {
    return hit && hit->IsChildOf(Root());
}

void OutlineVisibilityLayerController::ShowOutlineNow() {
    // Names are resolved again so that an edited layer name takes effect. The forced state lasts
    // only until the next check that finds otherwise.
    ResolveLayers();
    ApplyLayer(true);
}

void OutlineVisibilityLayerController::HideOutlineNow() {
    ResolveLayers();
    ApplyLayer(false);
}

}  // namespace clackrun
