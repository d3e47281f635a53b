#pragma once
// A trigger volume that reports the player entering and leaving. Treadmills,
// podiums and vanishing platforms sit on it. It holds at most one player: an
// entry while that player is current changes nothing, and disabling an
// occupied zone counts as an exit. The contact calls take the touching
// collider, or its transform, so the zone can be driven without a physics step.
#include <string_view>

#include "engine/core/DesignerEvent.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Collider;
class Transform;

class WorldTriggerZone final : public Component, public ITriggerListener {
public:
    static void Describe(Type<WorldTriggerZone>& type);
    static constexpr std::string_view PlayerTag = "Player";

    Transform* CurrentPlayer() const { return currentPlayer.Get(); }
    bool HasPlayer() const { return currentPlayer.Get() != nullptr; }

    // Forgets the player without an event, so the next contact counts as a new entry.
    void ClearCurrentPlayer() { currentPlayer.Reset(); }

    // The first transform tagged "Player" from the collider's rigid body (or
    // the collider itself) up through its parents; null when there is none.
    static Transform* FindPlayer(Collider& other);
    static Transform* FindPlayer(Transform& start);

    void OnTriggerEnter(Collider& other) override { HandleContact(FindPlayer(other)); }
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override { HandleExit(FindPlayer(other)); }
    void OnDisable() override;

    // The contact steps with the player already found (null: not a player).
    void HandleContact(Transform* player);
    void HandleExit(Transform* player);

    Event<Transform&> PlayerEntered;
    Event<Transform&> PlayerExited;
    DesignerEvent onPlayerEntered;
    DesignerEvent onPlayerExited;

private:
    void RaiseExit(Transform& player);

    Ref<Transform> currentPlayer;
};

}  // namespace clackrun
