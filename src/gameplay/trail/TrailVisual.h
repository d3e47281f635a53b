#pragma once
// The equipped trail behind the player: an instance of the trail's effect
// template under an anchor on the player, kept quiet and hidden while the
// player is relocated so no streak crosses a jump. It lives with the world
// scene; the world binding initialises it with the scene's particle root and
// camera, and shuts it down when the world is left. The trail service chooses
// which template it shows.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

class SceneObject;
class TrailVfxController;
class Transform;

class TrailVisual final : public Component {
public:
    static void Describe(Type<TrailVisual>& type);

    // False without a valid set-up, or without both the root and the camera.
    bool Initialize(Transform* worldParticleRoot, Transform* worldCamera);
    void Shutdown();
    // Shows an instance of the effect template (its root must carry a
    // TrailVfxController), or nothing for null.
    void SetTrailVisual(const SceneObject* trailTemplate);
    void ClearTrail();
    // For a designer's preview: shows the effect template at that resource path.
    void DebugSetTrail(const std::string& templatePath);
    // Around a teleport: before the move, and before the player is shown again.
    void PrepareForRelocation();
    void CompleteRelocation();

    SceneObject* CurrentTrailVisual() const { return currentTrailVisual.Get(); }
    TrailVfxController* CurrentController() const { return currentController.Get(); }
    bool IsInitialized() const { return initialized; }
    bool IsSetupValid() const { return setupValid; }

    Ref<Transform> trailAnchor;  // required: the trail object is made under it
    Vec3 localPosition{0};
    Vec3 localEulerAngles{0};  // degrees
    Vec3 localScale{1};

    void OnCreate() override;

private:
    Ref<Transform> particleWorldRoot;
    Ref<Transform> targetCamera;
    Ref<SceneObject> currentTrailVisual;
    Ref<TrailVfxController> currentController;
    bool wasActiveBeforeRelocation = false;
    bool setupValid = false;
    bool initialized = false;
};

}  // namespace clackrun
