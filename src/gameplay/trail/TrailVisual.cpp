/*
 * Shows at most one trail effect, instantiated from a template under the anchor and destroyed when
 * another replaces it. Initialize must supply the particle root and camera before SetTrailVisual
 * can build anything, and Shutdown gives both up again. The relocation pair hides the effect and
 * brings it back without rebuilding it, so the object can be moved in between.
 */
#include "TrailVisual.h"

#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/trail/TrailVfxController.h"

namespace clackrun {

void TrailVisual::Describe(Type<TrailVisual>& type) {
    type.Base<Component>()
        .Field("trailAnchor", &TrailVisual::trailAnchor)
        .Field("localPosition", &TrailVisual::localPosition)
        .Field("localEulerAngles", &TrailVisual::localEulerAngles)
        .Field("localScale", &TrailVisual::localScale)
        .Action("DebugSetTrail", &TrailVisual::DebugSetTrail);
}

void TrailVisual::DebugSetTrail(const std::string& templatePath) {
    Content* content = Content::TryCurrent();
    SetTrailVisual(content ? content->Load<SceneObject>(templatePath) : nullptr);
}

void TrailVisual::OnCreate() {
    // Both checks run before disabling, so one start reports both errors. While setupValid is
    // false, Initialize and SetTrailVisual refuse to work.
    setupValid = true;
    if (!trailAnchor) {
        Log::Error("[TrailVisual] Trail Anchor is required.");
        setupValid = false;
    }
    // This is the squared length, so only a scale shorter than about 0.00001 fails; (1, 0, 1)
    // passes.
    if (glm::dot(localScale, localScale) < 1e-10f) {
        Log::Error("[TrailVisual] Local Scale cannot be zero.");
        setupValid = false;
    }
    if (!setupValid) SetEnabled(false);
}

bool TrailVisual::Initialize(Transform* worldParticleRoot, Transform* worldCamera) {
    if (!setupValid) return false;
    if (!worldParticleRoot || !worldCamera) {
        Log::Error("[TrailVisual] World Particle Root and Target Camera are required.");
        initialized = false;
        return false;
    }
    particleWorldRoot = worldParticleRoot;
    targetCamera = worldCamera;
    initialized = true;
    SetEnabled(true);
    return true;
}

void TrailVisual::Shutdown() {
    ClearTrail();
    initialized = false;
    particleWorldRoot.Reset();
    targetCamera.Reset();
}

void TrailVisual::SetTrailVisual(const SceneObject* trailTemplate) {
    // The old effect goes first whatever follows, so passing null is the way to take a trail off,
    // and a failed template leaves nothing shown.
    ClearTrail();
    if (!trailTemplate || !setupValid) return;
    if (!initialized) {
        Log::Error("[TrailVisual] Initialize must be called before applying a Trail.");
        return;
    }
    SceneObject& made = SceneObject::Instantiate(*trailTemplate, trailAnchor.Get());
    Transform& pose = made.GetTransform();
    pose.SetLocalPosition(localPosition);
    pose.SetLocalEulerAngles(localEulerAngles);
    pose.SetLocalScale(localScale);
    // Stored before the controller is checked, so that ClearTrail can destroy the new object on
    // the failure paths below.
    currentTrailVisual = &made;
    TrailVfxController* controller = made.GetComponent<TrailVfxController>();
    if (!controller) {
        Log::Error("[TrailVisual] The Trail template's root must contain a TrailVfxController: '{}'.", made.Name());
        ClearTrail();
        return;
    }
    currentController = controller;
    if (!controller->Initialize(particleWorldRoot.Get(), targetCamera.Get(), nullptr)) {
        Log::Error("[TrailVisual] Trail VFX controller initialization failed.");
        ClearTrail();
        return;
    }
    controller->StartRuntimeEmission();
}

void TrailVisual::ClearTrail() {
    if (SceneObject* trail = currentTrailVisual.Get()) {
        if (TrailVfxController* controller = currentController.Get()) {
            // Comes before Destroy because detached sprite particles sit under the world's
            // particle root, outside this object; clearing recycles them while the controller can
            // still be reached.
            controller->StopRuntimeEmission();
            controller->ClearAll();
        }
        SceneObject::Destroy(*trail);
    }
    currentTrailVisual.Reset();
    currentController.Reset();
}

void TrailVisual::PrepareForRelocation() {
    SceneObject* trail = currentTrailVisual.Get();
    if (!trail) return;
    // Read before SetActive(false) below changes it. Each call needs its own CompleteRelocation: a
    // second one in a row would record the hidden state as the one to restore.
    wasActiveBeforeRelocation = trail->ActiveSelf();
    if (TrailVfxController* controller = currentController.Get()) {
        controller->StopRuntimeEmission();
        controller->ClearAll();
    }
    trail->SetActive(false);
}

void TrailVisual::CompleteRelocation() {
    SceneObject* trail = currentTrailVisual.Get();
    if (!trail) return;
    trail->SetActive(wasActiveBeforeRelocation);
    // An effect that was hidden before the move stays hidden and does not start emitting.
    if (!wasActiveBeforeRelocation) return;
    if (TrailVfxController* controller = currentController.Get()) {
        // Empties the effect before emission restarts, so the new trail begins at the destination.
        controller->ClearAll();
        controller->EnsureInitialized();
        controller->StartRuntimeEmission();
    }
}

}  // namespace clackrun
