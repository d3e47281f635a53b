/*
 * Tracks one player's use of a belt from zone entry to exit. An accepted entry copies the bound
 * gain system and the animator into the references for the current use, StartGain switches both
 * on, and ClearUse switches both off and empties them. Exit, locking, unbinding, disabling and the
 * forced clears all end in ClearUse, but only a real exit raises PlayerExited. The static methods
 * work on the shared list of enabled belts.
 */
#include "Treadmill.h"

#include <algorithm>

#include "app/AppManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/world_objects/WorldTriggerZone.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerController.h"
#include "support/tutorial/TutorialSignalSystem.h"

namespace clackrun {

void Treadmill::Describe(Type<Treadmill>& type) {
    type.Base<Component>()
        .Field("triggerZone", &Treadmill::triggerZone)
        .Field("playerUsePoint", &Treadmill::playerUsePoint)
        .Field("placementBounds", &Treadmill::placementBounds)
        .Field("lobbyOnlyRoot", &Treadmill::lobbyOnlyRoot)
        .Field("unlocked", &Treadmill::unlocked)
        .Field("secondsPerGain", &Treadmill::secondsPerGain)
        .Field("speedPointMultiplier", &Treadmill::speedPointMultiplier)
        .Field("forceRunAnimation", &Treadmill::forceRunAnimation)
        .Field("runPlaybackSpeed", &Treadmill::runPlaybackSpeed);
}

std::vector<Treadmill*>& Treadmill::Active() {
    static std::vector<Treadmill*> active;
    return active;
}

glm::vec3 Treadmill::PlayerUsePosition() const {
    return playerUsePoint ? playerUsePoint->Position() : GetTransform().Position();
}

glm::quat Treadmill::PlayerUseRotation() const {
    return playerUsePoint ? playerUsePoint->Rotation() : GetTransform().Rotation();
}

float Treadmill::PlacementBottomY() const {
    if (!placementBounds) return GetTransform().Position().y;
    return placementBounds->GetBounds().Min().y;
}

void Treadmill::BindScene(Scene* scene, PlayerController* player, SpeedGainSystem* speedGainSystem) {
    // Walks a copy, so a belt that is enabled or disabled during the calls cannot invalidate the
    // iteration. The last enabled belt comes first.
    std::vector<Treadmill*> snapshot = Active();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (*it && (*it)->Owner().GetScene() == scene) (*it)->BindWorld(player, speedGainSystem);
    }
}

void Treadmill::UnbindScene(Scene* scene, PlayerController* player, SpeedGainSystem* speedGainSystem) {
    std::vector<Treadmill*> snapshot = Active();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (*it && (*it)->Owner().GetScene() == scene) (*it)->UnbindWorld(player, speedGainSystem);
    }
}

// Counts a player on a locked belt too, since playerInside does not depend on the lock.
bool Treadmill::HasPlayerInAnyTreadmill() {
    return std::any_of(Active().begin(), Active().end(), [](Treadmill* t) { return t && t->playerInside; });
}

void Treadmill::ForceClearAllPlayers() {
    std::vector<Treadmill*> snapshot = Active();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (*it) (*it)->ForceClearPlayer();
    }
}

void Treadmill::BindWorld(PlayerController* player, SpeedGainSystem* speedGainSystem) {
    boundPlayer = player;
    boundSpeedGainSystem = speedGainSystem;
}

void Treadmill::UnbindWorld(PlayerController* player, SpeedGainSystem* speedGainSystem) {
    // Both must match, so a late unbind from one world leaves a newer binding alone.
    if (boundPlayer.Get() != player || boundSpeedGainSystem.Get() != speedGainSystem) return;
    ForceClearPlayer();
    boundPlayer.Reset();
    boundSpeedGainSystem.Reset();
}

void Treadmill::OnEnable() {
    if (!triggerZone) {
        Log::Error("[Treadmill] Assign Trigger Zone.");
        // Without a zone the belt could never notice a player, so it switches itself off before it
        // is listed.
        SetEnabled(false);
        return;
    }
    Active().push_back(this);
    if (!subscribed) {
        triggerZone->PlayerEntered.Add(*this, &Treadmill::HandlePlayerEntered);
        triggerZone->PlayerExited.Add(*this, &Treadmill::HandlePlayerExited);
        subscribed = true;
    }
}

void Treadmill::OnDisable() {
    std::erase(Active(), this);
    if (subscribed) {
        if (WorldTriggerZone* zone = triggerZone.Get()) {
            zone->PlayerEntered.RemoveAll(*this);
            zone->PlayerExited.RemoveAll(*this);
        }
        subscribed = false;
    }
    ForceClearPlayer();
}

void Treadmill::HandlePlayerEntered(Transform& player) {
    AppManager* app = AppManager::Ins();
    PlayerController* bound = boundPlayer.Get();
    // The null checks come first because the later tests use app and bound. Any object other than
    // the bound player's own is refused as well.
    bool refused =
        !app || app->IsTransitionRunning() || !bound || !boundSpeedGainSystem || &player.Owner() != &bound->Owner();
    if (refused) {
        // The zone reports the player again on its next contact.
        if (WorldTriggerZone* zone = triggerZone.Get()) zone->ClearCurrentPlayer();
        return;
    }
    // Kept apart from the binding, so the use ends on the same system it began on even if
    // BindWorld changes the bound one meanwhile.
    activeSpeedGainSystem = boundSpeedGainSystem;
    playerInside = true;
    playerAnimator = bound->Animator();
    if (unlocked) StartGain();
    PlayerEntered.Raise(player.Owner());
    TutorialSignalSystem::Report(TutorialSignalSystem::TreadmillUsed, &player.Owner());
}

void Treadmill::StartGain() {
    if (SpeedGainSystem* gain = activeSpeedGainSystem.Get()) gain->EnterTreadmill(this);
    if (forceRunAnimation) {
        if (PlayerAnimator* animator = playerAnimator.Get()) animator->SetTreadmillRun(this, runPlaybackSpeed);
    }
}

void Treadmill::HandlePlayerExited(Transform& player) {
    // An entry that was refused or already cleared by force has no use to end, so no PlayerExited
    // follows it.
    if (!playerInside) return;
    ClearUse();
    PlayerExited.Raise(player.Owner());
}

// Harmless without a use: both references are then empty and nothing is called.
void Treadmill::ClearUse() {
    if (PlayerAnimator* animator = playerAnimator.Get()) animator->ClearTreadmillRun(this);
    if (SpeedGainSystem* gain = activeSpeedGainSystem.Get()) gain->ExitTreadmill(this);
    playerAnimator.Reset();
    activeSpeedGainSystem.Reset();
    playerInside = false;
}

void Treadmill::ForceClearPlayer() {
    ClearUse();
    // The zone must forget the player too; otherwise someone still standing on the belt would not
    // be reported as a new entry.
    if (WorldTriggerZone* zone = triggerZone.Get()) zone->ClearCurrentPlayer();
}

void Treadmill::SetUnlocked(bool value) {
    // The unlock state is pushed again on every save change; only a change acts,
    // so a locked belt does not drop the player it holds each time.
    if (unlocked == value) return;
    unlocked = value;
    if (!value) {
        // Locking ends the use without PlayerExited. If the zone reports the player again, the
        // locked belt holds them without gains.
        ForceClearPlayer();
    } else if (playerInside && activeSpeedGainSystem) {
        // The player already stands on the belt, so gains start at once, with no second
        // PlayerEntered.
        StartGain();
    }
}

void Treadmill::SetSummonedMode(bool summoned) {
    if (SceneObject* root = lobbyOnlyRoot.Get()) root->SetActive(!summoned);
    // A summoned belt is always unlocked. Passing false shows the lobby part again but leaves the
    // lock state as it is.
    if (summoned) SetUnlocked(true);
}

}  // namespace clackrun
