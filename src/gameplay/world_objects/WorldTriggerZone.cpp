/*
 * Turns collider contacts into one enter and one exit per player visit, with currentPlayer as the
 * only state. Enter and stay both lead to HandleContact, while physics exits and disabling both
 * end in RaiseExit.
 */
#include "WorldTriggerZone.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void WorldTriggerZone::Describe(Type<WorldTriggerZone>& type) {
    type.Base<Component>()
        .Field("onPlayerEntered", &WorldTriggerZone::onPlayerEntered)
        .Field("onPlayerExited", &WorldTriggerZone::onPlayerExited)
        .Action("ClearCurrentPlayer", &WorldTriggerZone::ClearCurrentPlayer);
}

Transform* WorldTriggerZone::FindPlayer(Collider& other) {
    if (Rigidbody* body = other.AttachedRigidbody()) return FindPlayer(body->GetTransform());
    return FindPlayer(other.GetTransform());
}

Transform* WorldTriggerZone::FindPlayer(Transform& start) {
    for (Transform* t = &start; t; t = t->Parent()) {
        if (t->Owner().CompareTag(PlayerTag)) return t;
    }
    return nullptr;
}

void WorldTriggerZone::OnTriggerStay(Collider& other) {
    // Stay picks up a player the zone has forgotten but who is still inside; an occupied zone
    // skips the parent walk.
    if (!HasPlayer()) HandleContact(FindPlayer(other));
}

void WorldTriggerZone::HandleContact(Transform* player) {
    if (!player || currentPlayer.Get() == player) return;
    // Stored before raising, so listeners already see the player as current.
    currentPlayer = player;
    PlayerEntered.Raise(*player);
    onPlayerEntered.Invoke();
}

void WorldTriggerZone::HandleExit(Transform* player) {
    if (!player || currentPlayer.Get() != player) return;
    currentPlayer.Reset();
    RaiseExit(*player);
}

void WorldTriggerZone::OnDisable() {
    Transform* player = currentPlayer.Get();
    if (!player) return;
    // Cleared before the events, so a later physics exit finds no match and raises nothing twice.
    currentPlayer.Reset();
    RaiseExit(*player);
}

void WorldTriggerZone::RaiseExit(Transform& player) {
    PlayerExited.Raise(player);
    onPlayerExited.Invoke();
}

}  // namespace clackrun
