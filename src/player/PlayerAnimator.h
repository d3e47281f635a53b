#pragma once
// Drives the current skin model's animator from the motor and the input: a
// fixed set of parameters written every frame, a forced run for treadmills, a
// death lock that pins the pose, and a jump trigger from the motor. Follows
// PlayerBody's current animator, which the skin controller may swap any time.
#include <unordered_map>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Animator;
class PlayerBody;
class PlayerMotor;
class PlayerInput;

class PlayerAnimator final : public Component {
public:
    static constexpr float TreadmillRunSpeed = 1;
    static constexpr float DeathCrossFadeDuration = 0.05f;  // seconds
    static constexpr float ClearDeathCrossFadeDuration = 0.05f;
    static constexpr int DeathStateLayer = 0;
    static constexpr float DefaultMovePlaybackSpeed = 1;
    static constexpr const char* DeathBackStateName = "Death_Back";
    static constexpr const char* IdleStateName = "Idle";
    static constexpr const char* SpeedParam = "Speed";
    static constexpr const char* VerticalVelocityParam = "VerticalVelocity";
    static constexpr const char* GroundedParam = "IsGrounded";
    static constexpr const char* FallingParam = "IsFalling";
    static constexpr const char* MoveModeParam = "MoveMode";
    static constexpr const char* ClimbXParam = "ClimbX";
    static constexpr const char* ClimbYParam = "ClimbY";
    static constexpr const char* MovePlaybackSpeedParam = "MovePlaybackSpeed";
    static constexpr const char* ClimbPlaybackSpeedParam = "ClimbPlaybackSpeed";
    static constexpr const char* JumpTriggerParam = "Jump";
    static constexpr const char* DieBackTriggerParam = "DieBack";

    static void Describe(Type<PlayerAnimator>& type);

    void OnEnable() override;
    void OnDisable() override;

    // Enabled, game time, animated even off screen: what the player needs of any skin's animator.
    static void ConfigureAnimator(Animator& target);

    void Initialize(PlayerBody* playerBody, PlayerMotor* playerMotor, PlayerInput* playerInput);
    void SetAnimator(Animator* target);
    void RefreshAnimator();
    void TickAnimator(float deltaTime);
    void ResetRuntimeState();
    void PlayDeath();
    void ClearDeathState();
    void SetTreadmillRun(Object* owner, float playbackSpeed);
    void ClearTreadmillRun(Object* owner);
    void SetRuntimeMovePlaybackSpeed(float playbackSpeed);
    void ClearRuntimeMovePlaybackSpeed() { movePlaybackSpeed = DefaultMovePlaybackSpeed; }
    void ClearRuntimeMoveAnimation() { EndForcedRun(); }
    void DebugClearTreadmillRun() { EndForcedRun(); }
    void DebugLogAnimatorState();
    // Puts edited values back in their ranges.
    void Validate();

    Animator* CurrentAnimator() const { return animator.Get(); }
    bool IsDeathLocked() const { return deathLocked; }
    bool IsForcedRun() const { return treadmillRun; }

    Ref<PlayerBody> body;
    Ref<PlayerMotor> motor;
    Ref<PlayerInput> input;
    float idleHorizontalSpeedThreshold = 0.15f;  // m/s
    float speedDampTime = 0.03f;                 // seconds
    bool debugLog = false;
    Ref<Animator> animator;
    bool treadmillRun = false;
    float treadmillRunPlaybackSpeed = 1;
    Ref<Object> treadmillRunOwner;
    bool deathLocked = false;
    float movePlaybackSpeed = 1;

private:
    void HandleJumped();
    void FollowBody();
    void EndForcedRun();
    void ResetAnimatorValues();
    void ForceIdleStateIfAvailable();
    void WriteFloat(int hash, float value, float damp = 0, float dt = 0);
    void WriteInt(int hash, int value);
    void WriteBool(int hash, bool value);
    void WriteTrigger(int hash, bool set);
    bool Has(int hash, AnimatorParameterType kind) const;
    void Trace(const char* summary) const;

    std::unordered_map<int, AnimatorParameterType> parameters_;
    int speedHash_ = 0, verticalVelocityHash_ = 0, groundedHash_ = 0, fallingHash_ = 0, moveModeHash_ = 0;
    int climbXHash_ = 0, climbYHash_ = 0, movePlaybackSpeedHash_ = 0, climbPlaybackSpeedHash_ = 0;
    int jumpHash_ = 0, dieBackHash_ = 0, idleStateHash_ = 0, deathStateHash_ = 0;
};

}  // namespace clackrun
