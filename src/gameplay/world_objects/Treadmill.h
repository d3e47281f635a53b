#pragma once
// A running belt in a world. While the bound player stands in its zone and
// the belt is unlocked, speed gains come at its own interval, multiplied by
// its factor, and the player's run animation is forced. A locked belt still
// takes the player, but pays nothing. Enabled belts are listed in
// ActiveTreadmills (in enabling order); a belt is bound to the world's player
// and gain loop by the treadmill service's world binding, and refuses every
// entry until then. A summoned copy (see TreadmillSystem) is the same class.
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "gameplay/world_objects/WorldTriggerZone.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerController.h"

namespace clackrun {

class Scene;
class SceneObject;
class SpeedGainSystem;

class Treadmill : public Component {
public:
    static void Describe(Type<Treadmill>& type);

    static const std::vector<Treadmill*>& ActiveTreadmills() { return Active(); }
    static void BindScene(Scene* scene, PlayerController* player, SpeedGainSystem* speedGainSystem);
    static void UnbindScene(Scene* scene, PlayerController* player, SpeedGainSystem* speedGainSystem);
    static bool HasPlayerInAnyTreadmill();
    // Ends every use without events; the teleport calls it around a relocation.
    static void ForceClearAllPlayers();

    bool IsUnlocked() const { return unlocked; }
    bool HasPlayer() const { return playerInside; }
    bool HasPlayerUsePoint() const { return playerUsePoint.Get() != nullptr; }
    bool HasPlacementBounds() const { return placementBounds.Get() != nullptr; }
    float SecondsPerGain() const { return std::max(0.01f, secondsPerGain); }
    float SpeedPointMultiplier() const { return std::max(1.0f, speedPointMultiplier); }
    glm::vec3 PlayerUsePosition() const;
    glm::quat PlayerUseRotation() const;
    // Lowest world y of the placement box.
    float PlacementBottomY() const;
    PlayerController* BoundPlayer() const { return boundPlayer.Get(); }

    void BindWorld(PlayerController* player, SpeedGainSystem* speedGainSystem);
    // Only when both are the bound ones.
    void UnbindWorld(PlayerController* player, SpeedGainSystem* speedGainSystem);
    void SetUnlocked(bool value);
    void SetSummonedMode(bool summoned);
    // Ends the current use without PlayerExited.
    void ForceClearPlayer();

    void OnEnable() override;
    void OnDisable() override;

    // The player's root object, after an accepted entry and after an exit.
    Event<SceneObject&> PlayerEntered;
    Event<SceneObject&> PlayerExited;

    Ref<WorldTriggerZone> triggerZone;
    Ref<Transform> playerUsePoint;     // where a summoned belt puts the player
    Ref<BoxCollider> placementBounds;  // optional; its bottom goes on the floor when summoned
    Ref<SceneObject> lobbyOnlyRoot;    // optional; hidden on a summoned belt
    bool unlocked = true;
    float secondsPerGain = 0.25f;  // seconds between gains on the belt
    float speedPointMultiplier = 1;
    bool forceRunAnimation = true;
    float runPlaybackSpeed = 1;

private:
    static std::vector<Treadmill*>& Active();
    void HandlePlayerEntered(Transform& player);
    void HandlePlayerExited(Transform& player);
    void ClearUse();
    void StartGain();

    Ref<PlayerAnimator> playerAnimator;
    Ref<PlayerController> boundPlayer;
    Ref<SpeedGainSystem> boundSpeedGainSystem;
    Ref<SpeedGainSystem> activeSpeedGainSystem;
    bool playerInside = false;
    bool subscribed = false;
};

}  // namespace clackrun
