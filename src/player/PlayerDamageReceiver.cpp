/*
 * Decides whether a hit counts and carries out the death and the revival; there are no health
 * points, so one accepted hit kills. ApplyDamage makes the full set of checks and then calls Kill,
 * which can also be called directly and makes its own, smaller set. The state is the killed flag
 * and invulnerableUntil, a moment in game time. Stage queries prefer the bound tracker and fall
 * back to the base class, and without a tracker no death takes place.
 */
#include "player/PlayerDamageReceiver.h"

#include <algorithm>

#include "app/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/stage/StageDefinition.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerController.h"
#include "publisher/analytics/FirebaseLogger.h"

namespace clackrun {

void PlayerDamageReceiver::Describe(Type<PlayerDamageReceiver>& type) {
    using R = PlayerDamageReceiver;
    type.Base<DamageReceiver>()
        .Field("deathVfxPrefab", &R::deathVfxPrefab)
        .Field("deathVfxRoot", &R::deathVfxRoot)
        .Field("deathVfxLifetime", &R::deathVfxLifetime)
        .Field("invulnerableSeconds", &R::invulnerableSeconds)
        .Field("onDamaged", &R::onDamaged)
        .Field("onKilled", &R::onKilled)
        .Field("debugLog", &R::debugLog)
        .Field("invulnerableUntil", &R::invulnerableUntil)
        .Field("killed", &R::killed)
        .Action("DebugKill", &R::DebugKill)
        .Action("Revive", &R::Revive);
}

void PlayerDamageReceiver::Initialize(PlayerController* controller, PlayerAnimator* animator) {
    playerController = controller;
    playerAnimator = animator;
    // Worked out once here, so a prefab without a root is logged at set-up and not at each death.
    // Having no prefab at all is accepted silently.
    deathVfxReady = false;
    if (deathVfxPrefab) {
        if (deathVfxRoot) {
            deathVfxReady = true;
        } else {
            Log::Error(
                "[PlayerDamageReceiver] Death VFX prefab is assigned but its root is missing. The VFX flow is "
                "disabled.");
        }
    }
}

bool PlayerDamageReceiver::BindStageSystem(IPlayerStageTracker* worldStageSystem) {
    if (!worldStageSystem) {
        Log::Error("[PlayerDamageReceiver] StageSystem is required for World binding.");
        return false;
    }
    stageSystem = worldStageSystem;
    return true;
}

void PlayerDamageReceiver::UnbindStageSystem(IPlayerStageTracker* worldStageSystem) {
    // Clears only the tracker that is still bound, so a late unbind from an earlier world does not
    // cut off the one that replaced it.
    if (stageSystem.Get() == worldStageSystem) stageSystem.Reset();
}

// A tracker that is bound but has no current stage counts as no answer, here and in the two
// queries below, and the base class is asked.
StageDefinition* PlayerDamageReceiver::CurrentStage() const {
    if (IPlayerStageTracker* s = stageSystem.Get(); s && s->HasCurrentStage()) return s->CurrentStage();
    return DamageReceiver::CurrentStage();
}

int PlayerDamageReceiver::CurrentStageIndex() const {
    if (IPlayerStageTracker* s = stageSystem.Get(); s && s->HasCurrentStage()) return s->CurrentStageIndex();
    return DamageReceiver::CurrentStageIndex();
}

std::string PlayerDamageReceiver::CurrentStageId() const {
    if (IPlayerStageTracker* s = stageSystem.Get(); s && s->HasCurrentStage()) return s->CurrentStageId();
    StageDefinition* stage = DamageReceiver::CurrentStage();
    return stage ? stage->StageId() : std::string();
}

// Either source is enough to protect the player.
bool PlayerDamageReceiver::IsInSafeZone() const {
    IPlayerStageTracker* s = stageSystem.Get();
    return (s && s->IsPlayerInSafeZone()) || DamageReceiver::IsInSafeZone();
}

bool PlayerDamageReceiver::IsInvulnerable() const {
    // The end is exclusive: with invulnerableUntil at 12, a hit at 11.9 is refused and one at 12
    // counts.
    return Time::GameTime() < invulnerableUntil;
}

bool PlayerDamageReceiver::IsRelocating() const {
    PlayerController* c = playerController.Get();
    return c && c->IsRelocating();
}

bool PlayerDamageReceiver::CanReceiveDamage() const {
    return stageSystem && !IsKilled() && !IsInvulnerable() && !IsInSafeZone() && !IsRelocating();
}

void PlayerDamageReceiver::ApplyDamage() {
    if (!CanReceiveDamage()) return;
    Damaged.Raise();
    onDamaged.Invoke();
    // Kill checks again after the events, so a listener that grants invulnerability in response to
    // the damage still prevents the death.
    Kill();
}

// The safe zone is not among the checks here, so a direct call takes effect inside one, unlike
// ApplyDamage.
void PlayerDamageReceiver::Kill() {
    // A player being moved would be left dead at a place the recovery never sees.
    if (killed || IsInvulnerable() || IsRelocating()) return;
    // Without the world's stages no recovery hears of the death either: it would last for good.
    IPlayerStageTracker* stages = stageSystem.Get();
    if (!stages) {
        Log::Warning("[PlayerDamageReceiver] Kill ignored: no StageSystem is bound.");
        return;
    }
    // Set before anyone is told, so a listener that calls Kill again returns at once.
    killed = true;
    stages->NotifyPlayerKilled();
    if (PlayerController* c = playerController.Get()) {
        // Runs while the animator is still unlocked, so it also clears the runtime move rate;
        // after PlayDeath the animator's part of it would be skipped.
        c->RefreshStatus();
        c->SetGameplayEnabled(false);
    }
    if (PlayerAnimator* a = playerAnimator.Get()) a->PlayDeath();
    PlayDeathFeedback();
    if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
        logger->LogEvent("player_die", AnalyticsParameter{"stage_id", CurrentStageId()});
    }
    Killed.Raise();
    onKilled.Invoke();
    if (debugLog) Log::Info("[PlayerDamageReceiver] Player killed. RecoverySystem now owns the recovery flow.");
}

void PlayerDamageReceiver::PlayDeathFeedback() {
    if (deathVfxReady && deathVfxPrefab && deathVfxRoot) {
        SceneObject& vfx = SceneObject::Instantiate(*deathVfxPrefab, deathVfxRoot.Get());
        vfx.GetTransform().SetLocal(glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1));
        // A lifetime of 0 or less sets no timed removal, and the effect stays under its root.
        if (deathVfxLifetime > 0) SceneObject::Destroy(vfx, deathVfxLifetime);
    }
    if (AudioSystem* audio = AudioSystem::Ins()) {
        audio->Play(AudioCue::PlayerDie);
    } else {
        Log::Warning("[PlayerDamageReceiver] No AudioSystem: the death plays without its sound.");
    }
}

void PlayerDamageReceiver::Revive() {
    if (!killed) return;
    // Cleared before the controller is switched back on, so code that asks IsKilled during the
    // steps below sees a living player.
    killed = false;
    // At game time 15 with 2 seconds this gives 17, but protection already running until 20 stays
    // at 20.
    invulnerableUntil = std::max(invulnerableUntil, Time::GameTime() + invulnerableSeconds);
    // The lock has to go before RefreshStatus, whose animator reset does nothing while it holds.
    if (PlayerAnimator* a = playerAnimator.Get()) a->ClearDeathState();
    if (PlayerController* c = playerController.Get()) {
        c->RefreshStatus();
        c->SetGameplayEnabled(true);
    }
    // Raised last, so listeners find the player alive, and under control again if a controller is
    // set.
    Revived.Raise();
}

// Extends protection but never shortens it, and negative seconds count as 0.
void PlayerDamageReceiver::SetInvulnerableFor(float seconds) {
    invulnerableUntil = std::max(invulnerableUntil, Time::GameTime() + std::max(0.0f, seconds));
}

}  // namespace clackrun
