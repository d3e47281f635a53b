#pragma once
// The player as a target of damage: every accepted hit kills. Stage and safe
// zone answers come from the bound world stage tracker. A kill stops gameplay,
// plays the death pose, effect and sound, reports "player_die" and raises
// Killed; the recovery flow then owns the player until Revive. The player
// cannot be hurt while it is being relocated, nor killed while no world's
// stage tracker is bound.
#include <string>

#include "engine/core/DesignerEvent.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "player/PlayerWorldLinks.h"

namespace clackrun {

class PlayerController;
class PlayerAnimator;
class SceneObject;
class Transform;

class PlayerDamageReceiver final : public Component {
public:
    static void Describe(Type<PlayerDamageReceiver>& type);

    void Initialize(PlayerController* controller, PlayerAnimator* animator);
    bool BindStageSystem(IPlayerStageTracker* worldStageSystem);
    void UnbindStageSystem(IPlayerStageTracker* worldStageSystem);

    Transform& TargetTransform() const { return GetTransform(); }
    SceneObject& TargetGameObject() const { return Owner(); }
    int CurrentStageIndex() const;
    std::string CurrentStageId() const;
    bool IsInSafeZone() const;
    bool IsInvulnerable() const;
    bool IsKilled() const { return killed; }
    bool IsAlive() const { return !killed; }
    bool IsRelocating() const;
    bool CanReceiveDamage() const;
    void ApplyDamage();
    void Kill();
    void Revive();
    void SetInvulnerableFor(float seconds);
    void DebugKill() { Kill(); }

    Event<> Damaged;
    Event<> Killed;
    Event<> Revived;

    Ref<PlayerController> playerController;
    Ref<PlayerAnimator> playerAnimator;
    Ref<SceneObject> deathVfxPrefab;   // a template, optional
    Ref<Transform> deathVfxRoot;       // required with a template
    float deathVfxLifetime = 2;        // seconds
    float invulnerableSeconds = 0.5f;  // given by a revive
    DesignerEvent onDamaged;
    DesignerEvent onKilled;
    bool debugLog = false;
    Ref<IPlayerStageTracker> stageSystem;
    // Filled by stage areas while no stage tracker is bound.
    int currentStageIndex = -1;
    std::string currentStageId;
    bool inSafeZone = false;
    double invulnerableUntil = 0;  // game seconds
    bool killed = false;
    bool deathVfxReady = false;

private:
    void PlayDeathFeedback();
};

}  // namespace clackrun
