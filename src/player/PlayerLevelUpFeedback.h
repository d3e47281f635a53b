#pragma once
// Spawns a short-lived effect under the player whenever the speed level
// changes (level-ups, a rebirth's reset, a direct set, a loaded save). Bound by
// the world for its lifetime; each effect destroys itself after `lifetime`.
#include "engine/scene/Component.h"

namespace clackrun {

class SceneObject;
class SpeedSystem;
class Transform;

class PlayerLevelUpFeedback final : public Component {
public:
    static void Describe(Type<PlayerLevelUpFeedback>& type);

    void OnDestroy() override { Shutdown(); }

    bool Initialize(SpeedSystem* sharedSpeedSystem);
    void Shutdown();
    void HandleLevelChanged(int level);

    Ref<SceneObject> vfxPrefab;  // optional template
    Ref<Transform> vfxRoot;      // required when vfxPrefab is set
    float lifetime = 2;          // seconds; 0 or less keeps the effect
    Ref<SpeedSystem> speedSystem;
};

}  // namespace clackrun
