#pragma once
// Moves the player's capsule from the frame's input: a camera-relative run at
// exactly the current move speed, a turn of the rotate root toward the run,
// gravity, speed-scaled jumps, its own ground probe with a grace window after
// leaving the ground, and climbing walls the player pushes against. It applies
// no forces and keeps no acceleration. Ticked by PlayerController only.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "player/PlayerInput.h"

namespace clackrun {

class CharacterController;
class PlayerBody;
class PlayerMovementConfig;
class Transform;

enum class PlayerLocomotionState { Idle = 0, Moving = 1, Jumping = 2, Falling = 3, Climbing = 4 };

class PlayerMotor final : public Component {
public:
    static constexpr float JumpGroundIgnoreDuration = 0.12f;  // seconds
    static constexpr float MinimumJumpStateDuration = 0.14f;  // seconds
    static constexpr float MinimumJumpInterval = 0.18f;       // seconds
    static constexpr float GroundLostGraceDuration = 0.12f;   // seconds
    static constexpr float FallingVelocityThreshold = -0.5f;  // m/s

    static void Describe(Type<PlayerMotor>& type);

    void OnCreate() override;
    void OnFirstFrame() override;

    void Initialize(PlayerBody* playerBody);
    void SetMoveSpeed(float moveSpeed);
    void TickMotor(const PlayerInputState& input, float deltaTime);
    void ResetJumpCount();
    void ResetMovement();
    void ResetRelocationState();
    void PrepareForRelocation();
    void PrepareRelocationReveal();
    void CompleteRelocationAlignment(bool alignToGround);
    void ResumeGravityAfterRelocation();
    void CompleteRelocation(bool alignToGround = true);
    // Snaps the feet onto ground found within maxDistance metres below.
    void AlignToGround(float maxDistance);

    PlayerBody* Body() const { return body.Get(); }
    PlayerMovementConfig* Config() const { return config.Get(); }
    glm::vec3 HorizontalVelocity() const { return horizontalVelocity; }
    float HorizontalSpeed() const;
    float VerticalVelocity() const { return verticalVelocity; }
    bool IsGrounded() const { return isGrounded; }
    bool IsStableGrounded() const;
    bool IsClimbing() const { return state == PlayerLocomotionState::Climbing; }
    PlayerLocomotionState State() const { return state; }
    glm::vec2 LastMoveInput() const { return lastMoveInput; }
    float CurrentMoveSpeed() const { return currentMoveSpeed > 0 ? currentMoveSpeed : 0; }
    bool HasGroundHit() const { return hasGroundHit; }
    const PhysicsHit& LastGroundHit() const { return lastGroundHit; }

    Ref<PlayerBody> body;
    Ref<Transform> cameraTransform;  // input is read relative to it
    Ref<PlayerMovementConfig> config;
    Ref<CharacterController> controller;
    glm::vec3 horizontalVelocity{0};  // measured, m/s, y always 0
    glm::vec3 lastPosition{0};
    glm::vec3 climbForwardDirection{0, 0, 1};
    float climbReenterBlockedUntil = -1000;  // game seconds
    float verticalVelocity = 0;              // m/s, up positive
    float lastGroundedTime = 0;
    float lastJumpTime = -1000;
    int remainingJumpCount = 1;
    float ignoreGroundUntil = -1000;
    bool isGrounded = false;
    bool hasGroundHit = false;
    bool gravitySuspended = false;
    PlayerLocomotionState state = PlayerLocomotionState::Idle;
    glm::vec2 lastMoveInput{0};
    float currentMoveSpeed = 0;  // m/s, set by the controller

    Event<PlayerLocomotionState> OnStateChanged;
    Event<> OnJumped;

private:
    void GroundAndAirTick(const PlayerInputState& input, float dt, float now);
    void ClimbTick(const PlayerInputState& input, float dt, float now);
    void UpdateGroundedBeforeMove();
    void UpdateGroundedAfterMove(uint8_t flags);
    bool ProbeGround(float distance, PhysicsHit& hit);
    float DetectionDistance() const;
    glm::vec3 FeetPoint() const;
    glm::vec3 WorldMoveDirection(glm::vec2 v) const;
    void TurnToward(glm::vec3 d, float dt);
    bool CanStartJump(const PlayerInputState& input, float now) const;
    void StartJump(float now);
    float TakeOffSpeed() const;
    bool CheckClimbSurface(PhysicsHit& hit);
    glm::vec3 FacingDirection() const;
    bool BelongsToPlayer(const Collider* collider) const;
    void EndClimbTop(float now);
    void EndClimbFall(float now);
    void UpdateState(const PlayerInputState& input, float now);
    void SetState(PlayerLocomotionState next);
    void StateByGround() { SetState(isGrounded ? PlayerLocomotionState::Idle : PlayerLocomotionState::Falling); }
    void RefillJumps();

    PhysicsHit lastGroundHit;
};

}  // namespace clackrun
