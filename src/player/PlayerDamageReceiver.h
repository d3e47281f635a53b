#pragma once
// The player as a target of damage: every accepted hit kills. Damage
// triggers and enemies find it among the enabled receivers. Stage and safe
// zone answers come from the bound world stage tracker, else from what the
// stage areas told the receiver. A kill stops gameplay, plays the death pose,
// effect and sound, reports "player_die" and raises Killed; the recovery flow
// then owns the player until Revive. The player cannot be hurt while it is
// being relocated, nor killed while no world's stage tracker is bound.
#include <string>

#include "engine/core/DesignerEvent.h"
#include "engine/core/Event.h"
#include "gameplay/world_objects/DamageReceiver.h"
#include "player/PlayerWorldLinks.h"

namespace clackrun {

class PlayerController;
class PlayerAnimator;
class SceneObject;
class Transform;

class PlayerDamageReceiver final : public DamageReceiver {
public:
    static void Describe(Type<PlayerDamageReceiver>& type);

    void OnEnable() override { RegisterReceiver(); }
    void OnDisable() override { UnregisterReceiver(); }

    void Initialize(PlayerController* controller, PlayerAnimator* animator);
    bool BindStageSystem(IPlayerStageTracker* worldStageSystem);
    void UnbindStageSystem(IPlayerStageTracker* worldStageSystem);

    SceneObject& TargetGameObject() const { return TargetObject(); }
    StageDefinition* CurrentStage() const override;
    int CurrentStageIndex() const override;
    std::string CurrentStageId() const;
    bool IsInSafeZone() const override;
    bool IsInvulnerable() const override;
    bool IsKilled() const override { return killed; }
    bool IsRelocating() const;
    bool CanReceiveDamage() const override;
    void ApplyDamage() override;
    void Kill() override;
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
    double invulnerableUntil = 0;  // game seconds
    bool killed = false;
    bool deathVfxReady = false;

private:
    void PlayDeathFeedback();
};

}  // namespace clackrun
