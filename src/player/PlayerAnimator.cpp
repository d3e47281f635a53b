/*
 * Turns motor and input state into animator parameters each tick, through write helpers that skip
 * a parameter the current controller lacks. SetAnimator caches the hashes and parameter types
 * those helpers test, and FollowBody reruns it when the body's animator has changed. Two flags
 * choose the values: deathLocked pins a still, grounded set and outranks treadmillRun, which
 * replaces the motor's ground and speed readings with a full run. Jumps arrive outside the tick,
 * through the motor's OnJumped event.
 */
#include "player/PlayerAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "player/PlayerBody.h"
#include "player/PlayerInput.h"
#include "player/PlayerMotor.h"
#include "player/PlayerMovementConfig.h"

namespace clackrun {

// DebugPlayDeathBack runs the full PlayDeath, lock included, so the tick writes only the pinned
// values until DebugClearDeath is run.
void PlayerAnimator::Describe(Type<PlayerAnimator>& type) {
    using A = PlayerAnimator;
    type.Base<Component>()
        .Field("idleHorizontalSpeedThreshold", &A::idleHorizontalSpeedThreshold)
        .Field("speedDampTime", &A::speedDampTime)
        .Field("debugLog", &A::debugLog)
        .Field("animator", &A::animator)
        .Field("treadmillRun", &A::treadmillRun)
        .Field("deathLocked", &A::deathLocked)
        .Field("movePlaybackSpeed", &A::movePlaybackSpeed)
        .Action("DebugPlayDeathBack", &A::PlayDeath)
        .Action("DebugClearDeath", &A::ClearDeathState)
        .Action("DebugClearTreadmillRun", &A::DebugClearTreadmillRun)
        .Action("DebugLogAnimatorState", &A::DebugLogAnimatorState)
        .Action("Validate", &A::Validate);
}

// A threshold of 0 makes any speed above zero count as running, and a damp time of 0 sends the
// speed down the undamped path of WriteFloat. The playback speed has a floor of 0.01 instead, so
// the run clip can neither stop nor play backward.
void PlayerAnimator::Validate() {
    idleHorizontalSpeedThreshold = std::max(0.0f, idleHorizontalSpeedThreshold);
    speedDampTime = std::max(0.0f, speedDampTime);
    movePlaybackSpeed = std::max(0.01f, movePlaybackSpeed);
}

// Runs on every tick as well as on a new animator, so a setting changed elsewhere on the model is
// put back by the next tick.
void PlayerAnimator::ConfigureAnimator(Animator& target) {
    if (!target.Enabled()) target.SetEnabled(true);
    target.updateMode = AnimatorUpdateMode::Normal;
    target.cullingMode = AnimatorCullingMode::AlwaysAnimate;
}

// Before Initialize has set the motor this subscribes to nothing, and Initialize does it instead.
// After a disable and enable, this call is what brings the jump handler back.
void PlayerAnimator::OnEnable() {
    if (PlayerMotor* m = motor.Get()) {
        m->OnJumped.RemoveAll(*this);  // never doubled
        m->OnJumped.Add(*this, [this] { HandleJumped(); });
    }
    EndForcedRun();
}

void PlayerAnimator::OnDisable() {
    if (PlayerMotor* m = motor.Get()) m->OnJumped.RemoveAll(*this);
    EndForcedRun();
}

void PlayerAnimator::Initialize(PlayerBody* playerBody, PlayerMotor* playerMotor, PlayerInput* playerInput) {
    body = playerBody;
    motor = playerMotor;
    input = playerInput;
    SetAnimator(playerBody ? playerBody->CurrentAnimator() : nullptr);
    if (playerMotor) {
        playerMotor->OnJumped.RemoveAll(*this);
        playerMotor->OnJumped.Add(*this, [this] { HandleJumped(); });
    }
}

// Clearing the table first means that with a null target every write fails the Has test and is
// skipped. The table must be full before the reset at the end, or a new model would miss its
// starting values. A forced run is left on, so it carries over to the new model.
void PlayerAnimator::SetAnimator(Animator* target) {
    animator = target;
    parameters_.clear();
    if (target) {
        // Hashed here, never per frame.
        speedHash_ = Animator::StringToHash(SpeedParam);
        verticalVelocityHash_ = Animator::StringToHash(VerticalVelocityParam);
        groundedHash_ = Animator::StringToHash(GroundedParam);
        fallingHash_ = Animator::StringToHash(FallingParam);
        moveModeHash_ = Animator::StringToHash(MoveModeParam);
        climbXHash_ = Animator::StringToHash(ClimbXParam);
        climbYHash_ = Animator::StringToHash(ClimbYParam);
        movePlaybackSpeedHash_ = Animator::StringToHash(MovePlaybackSpeedParam);
        climbPlaybackSpeedHash_ = Animator::StringToHash(ClimbPlaybackSpeedParam);
        jumpHash_ = Animator::StringToHash(JumpTriggerParam);
        dieBackHash_ = Animator::StringToHash(DieBackTriggerParam);
        idleStateHash_ = Animator::StringToHash(IdleStateName);
        deathStateHash_ = Animator::StringToHash(DeathBackStateName);
        for (const AnimatorParameterInfo& p : target->Parameters()) parameters_[p.hash] = p.type;
        ConfigureAnimator(*target);
    }
    ResetAnimatorValues();
}

void PlayerAnimator::RefreshAnimator() {
    SetAnimator(body ? body->CurrentAnimator() : nullptr);
}

// Compares pointers, so an unchanged skin keeps its parameter values and costs no rehash. When the
// model has been destroyed, current is null and the stored animator is dropped or already reads
// null.
void PlayerAnimator::FollowBody() {
    Animator* current = body ? body->CurrentAnimator() : nullptr;
    if (current != animator.Get()) SetAnimator(current);
}

// Hash and type must both match: a controller that declares Speed as an Int gets no Float writes.
// This is what lets a controller carry only some of the parameters.
bool PlayerAnimator::Has(int hash, AnimatorParameterType kind) const {
    if (!animator) return false;
    auto it = parameters_.find(hash);
    return it != parameters_.end() && it->second == kind;
}

// With damp 0, the default, the value lands at once and dt is unused.
void PlayerAnimator::WriteFloat(int hash, float value, float damp, float dt) {
    if (!Has(hash, AnimatorParameterType::Float)) return;
    if (damp > 0) {
        animator->SetFloat(hash, value, damp, dt);
    } else {
        animator->SetFloat(hash, value);
    }
}

void PlayerAnimator::WriteInt(int hash, int value) {
    if (Has(hash, AnimatorParameterType::Int)) animator->SetInteger(hash, value);
}

void PlayerAnimator::WriteBool(int hash, bool value) {
    if (Has(hash, AnimatorParameterType::Bool)) animator->SetBool(hash, value);
}

void PlayerAnimator::WriteTrigger(int hash, bool set) {
    if (!Has(hash, AnimatorParameterType::Trigger)) return;
    if (set) {
        animator->SetTrigger(hash);
    } else {
        animator->ResetTrigger(hash);
    }
}

// The neutral state is standing on the ground at normal playback rate. Speed is written undamped,
// so an earlier run does not fade out after the reset, and both triggers are cleared so that a
// pending jump or death cannot fire later.
void PlayerAnimator::ResetAnimatorValues() {
    if (!animator) return;
    WriteFloat(speedHash_, 0);
    WriteFloat(verticalVelocityHash_, 0);
    WriteBool(groundedHash_, true);
    WriteBool(fallingHash_, false);
    WriteInt(moveModeHash_, 0);
    WriteFloat(climbXHash_, 0);
    WriteFloat(climbYHash_, 0);
    WriteFloat(movePlaybackSpeedHash_, 1);
    WriteFloat(climbPlaybackSpeedHash_, 1);
    WriteTrigger(jumpHash_, false);
    WriteTrigger(dieBackHash_, false);
    animator->speed = 1;
}

// A controller without an Idle state on layer 0 keeps the state it is in. The zero-time update
// makes the animator take up the fade now instead of at its next regular update.
void PlayerAnimator::ForceIdleStateIfAvailable() {
    Animator* a = animator.Get();
    if (!a || !a->HasState(0, idleStateHash_)) return;
    a->CrossFadeInFixedTime(idleStateHash_, ClearDeathCrossFadeDuration, 0, 0);
    a->Update(0);
}

void PlayerAnimator::EndForcedRun() {
    treadmillRun = false;
    treadmillRunOwner.Reset();
    treadmillRunPlaybackSpeed = 1;
}

// FollowBody comes first, so the values go to the model shown in this frame. Without an animator
// or a motor the tick writes nothing.
void PlayerAnimator::TickAnimator(float deltaTime) {
    FollowBody();
    Animator* a = animator.Get();
    PlayerMotor* m = motor.Get();
    if (!a || !m) return;
    ConfigureAnimator(*a);
    // Returns before any motor reading, so a body that is still falling or sliding does not reach
    // the parameters while the lock holds.
    if (deathLocked) {
        WriteFloat(speedHash_, 0);
        WriteFloat(verticalVelocityHash_, 0);
        WriteBool(groundedHash_, true);
        WriteBool(fallingHash_, false);
        WriteFloat(movePlaybackSpeedHash_, 1);
        Trace("Death");
        return;
    }
    // These starting values are the ones a forced run uses, whatever the motor reports.
    bool grounded = true, falling = false, climbing = false;
    if (!treadmillRun) {
        grounded = m->IsStableGrounded();
        climbing = m->State() == PlayerLocomotionState::Climbing;
        falling = m->State() == PlayerLocomotionState::Falling;
    }
    float speed01 = 1;
    if (!treadmillRun) {
        speed01 = 0;
        // In the air or on a climb the speed stays 0. At a move speed of 8 with the threshold at
        // 0.15, 6 m/s gives 0.75, 12 m/s is clamped to 1, and 0.1 m/s gives 0. The 0.01 floor
        // below prevents a division by zero.
        if (!climbing && m->IsGrounded()) {
            float s = std::max(0.0f, m->HorizontalSpeed());
            if (s > idleHorizontalSpeedThreshold) {
                speed01 = std::clamp(s / std::max(0.01f, m->CurrentMoveSpeed()), 0.0f, 1.0f);
            }
        }
    }
    // A forced run uses its own rate and ignores both the config and movePlaybackSpeed. Otherwise
    // the larger of actual and set speed is passed on, so the figure does not drop below the set
    // speed while the player is still accelerating.
    PlayerMovementConfig* cfg = m->Config();
    float rate =
        treadmillRun ? treadmillRunPlaybackSpeed
        : cfg ? cfg->GetRunPlaybackSpeed(std::max(m->HorizontalSpeed(), m->CurrentMoveSpeed()), movePlaybackSpeed)
              : std::max(0.01f, movePlaybackSpeed);
    glm::vec2 move = input ? input->CurrentState().Move : m->LastMoveInput();

    // Only the speed is damped; the other parameters jump to their new value.
    WriteFloat(speedHash_, speed01, speedDampTime, deltaTime);
    WriteFloat(verticalVelocityHash_, treadmillRun ? 0 : m->VerticalVelocity());
    WriteBool(groundedHash_, grounded);
    WriteBool(fallingHash_, falling);
    WriteInt(moveModeHash_, climbing ? 1 : 0);
    WriteFloat(climbXHash_, climbing ? move.x : 0);
    WriteFloat(climbYHash_, climbing ? move.y : 0);
    WriteFloat(movePlaybackSpeedHash_, rate);
    float climbRate = 1;
    if (climbing) {
        // Only the vertical part of the input counts, and its sign is dropped, so climbing down
        // also gets a positive magnitude. Without a config, a move.y of -0.5 gives a rate of 0.5,
        // and no vertical input gives 0, which holds the clip still.
        float mag = std::abs(move.y);
        climbRate = cfg ? cfg->GetClimbPlaybackSpeed(m->CurrentMoveSpeed(), mag) : std::min(mag, 1.0f);
    }
    WriteFloat(climbPlaybackSpeedHash_, climbRate);
    // Since grounded is true throughout a forced run, a jump made during one is cleared here too.
    if (grounded) WriteTrigger(jumpHash_, false);  // a jump trigger never survives a landing
    Trace(climbing ? "Climb" : treadmillRun ? "Treadmill Run" : speed01 > 0 ? "Move" : "Idle");
}

// While the lock holds no trigger is set, so a jump cannot disturb the death pose.
void PlayerAnimator::HandleJumped() {
    if (deathLocked) return;
    WriteTrigger(jumpHash_, false);
    WriteTrigger(jumpHash_, true);
}

// Without an animator it returns before setting the lock. The parameters get the same values the
// locked tick keeps writing, so the next tick changes nothing.
void PlayerAnimator::PlayDeath() {
    FollowBody();
    Animator* a = animator.Get();
    if (!a) return;
    EndForcedRun();
    deathLocked = true;
    WriteFloat(speedHash_, 0);
    WriteFloat(verticalVelocityHash_, 0);
    WriteBool(groundedHash_, true);
    WriteBool(fallingHash_, false);
    WriteFloat(movePlaybackSpeedHash_, 1);
    WriteTrigger(jumpHash_, false);
    WriteTrigger(dieBackHash_, false);
    // Fading straight to the state does not depend on the controller's transitions. The trigger
    // serves controllers without a state of that name, and it was cleared above, so only one of
    // the two ways is in effect.
    if (a->HasState(DeathStateLayer, deathStateHash_)) {
        a->CrossFadeInFixedTime(deathStateHash_, DeathCrossFadeDuration, DeathStateLayer);
        Trace("Death State Death_Back");
    } else {
        WriteTrigger(dieBackHash_, true);
        Trace("Death Trigger");
    }
}

void PlayerAnimator::ClearDeathState() {
    FollowBody();
    EndForcedRun();
    deathLocked = false;
    if (Animator* a = animator.Get()) {
        // Rebind puts the parameters back to the controller's defaults, so the neutral values have
        // to be written after it.
        a->Rebind();
        a->Update(0);
    }
    ResetAnimatorValues();
    ForceIdleStateIfAvailable();
    Trace("Death Cleared");
}

void PlayerAnimator::ResetRuntimeState() {
    if (deathLocked) return;  // a dead player keeps the death pose through the recovery teleport
    FollowBody();
    EndForcedRun();
    // Any rate given through SetRuntimeMovePlaybackSpeed is lost here and must be set again
    // afterwards; ClearDeathState leaves it alone.
    movePlaybackSpeed = 1;
    ResetAnimatorValues();
    ForceIdleStateIfAvailable();
    if (Animator* a = animator.Get()) a->Update(0);
    Trace("Teleport Cleared");
}

// The latest caller takes over without a check of the previous owner. A call while dead is
// dropped, not kept for the revival.
void PlayerAnimator::SetTreadmillRun(Object* owner, float playbackSpeed) {
    if (deathLocked) return;
    treadmillRunOwner = owner;
    treadmillRun = true;
    treadmillRunPlaybackSpeed = std::max(0.01f, playbackSpeed);
}

void PlayerAnimator::ClearTreadmillRun(Object* owner) {
    Object* holder = treadmillRunOwner.Get();
    // If treadmill A starts a run and B takes it over, a late clear from A is ignored. A null
    // owner ends any run, and once the holder is destroyed any caller can end it.
    if (owner && holder && holder != owner) return;
    EndForcedRun();
}

void PlayerAnimator::SetRuntimeMovePlaybackSpeed(float playbackSpeed) {
    movePlaybackSpeed = std::max(0.01f, playbackSpeed);
}

void PlayerAnimator::DebugLogAnimatorState() {
    Animator* a = animator.Get();
    if (!a) {
        Log::Warning("[PlayerAnimatorQZL] No animator.");
        return;
    }
    AnimatorStateInfo state = a->GetCurrentStateInfo(0);
    AnimatorController* c = a->Controller();
    Log::Info("[PlayerAnimator] animator={}, controller={}, treadmillRun={}, death={}, stateHash={}, normalized={}",
              a->Owner().Name(), c ? c->Name() : std::string("None"), treadmillRun ? "True" : "False",
              deathLocked ? "True" : "False", state.nameHash, Format::Number(state.normalizedTime, "0.###"));
}

// The tick calls this too, so debugLog writes a line every frame.
void PlayerAnimator::Trace(const char* summary) const {
    if (debugLog) {
        Log::Info("[PlayerAnimator] {}, treadmillRun={}, death={}", summary, treadmillRun ? "True" : "False",
                  deathLocked ? "True" : "False");
    }
}

}  // namespace clackrun
