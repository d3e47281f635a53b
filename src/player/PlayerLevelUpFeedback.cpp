/*
 * Listens to a speed system's LevelChanged event and answers each raise with a new effect under
 * the root, at a neutral local transform. Nothing appears until Initialize succeeds, and Shutdown
 * ends the subscription.
 */
#include "player/PlayerLevelUpFeedback.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/speed/SpeedSystem.h"

namespace clackrun {

void PlayerLevelUpFeedback::Describe(Type<PlayerLevelUpFeedback>& type) {
    type.Base<Component>()
        .Field("vfxPrefab", &PlayerLevelUpFeedback::vfxPrefab)
        .Field("vfxRoot", &PlayerLevelUpFeedback::vfxRoot)
        .Field("lifetime", &PlayerLevelUpFeedback::lifetime)
        .Field("speedSystem", &PlayerLevelUpFeedback::speedSystem);
}

bool PlayerLevelUpFeedback::Initialize(SpeedSystem* sharedSpeedSystem) {
    if (!sharedSpeedSystem) {
        Log::Error("[PlayerLevelUpFeedback] SpeedSystem is required.");
        return false;
    }
    if (vfxPrefab && !vfxRoot) {
        Log::Error("[PlayerLevelUpFeedback] VFX Root is required when a VFX Prefab is assigned.");
        return false;
    }
    // Drops any earlier subscription, so a second Initialize does not double the effects. It
    // follows the checks, so a rejected call leaves the existing binding in place.
    Shutdown();
    speedSystem = sharedSpeedSystem;
    sharedSpeedSystem->LevelChanged.Add(*this, [this](int level) { HandleLevelChanged(level); });
    return true;
}

void PlayerLevelUpFeedback::Shutdown() {
    if (SpeedSystem* system = speedSystem.Get()) system->LevelChanged.RemoveAll(*this);
    speedSystem.Reset();
}

void PlayerLevelUpFeedback::HandleLevelChanged(int) {
    SceneObject* prefab = vfxPrefab.Get();
    Transform* root = vfxRoot.Get();
    // Having no template is a valid setup that shows nothing. Both references are read at each
    // event, since they can change after Initialize.
    if (!prefab || !root) return;
    SceneObject& effect = SceneObject::Instantiate(*prefab, root);
    Transform& t = effect.GetTransform();
    t.SetLocalPosition(glm::vec3(0));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1));
    if (lifetime > 0) SceneObject::Destroy(effect, lifetime);
}

}  // namespace clackrun
