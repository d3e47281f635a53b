#pragma once
// The player's movement tuning, one data asset shared by the motor, the
// animation driver and the balance tools. The run speed is not here: it comes
// from the speed levels, and the jump height, climb speed and run animation
// rate grow with it through the functions below.
#include <cstdint>

#include "engine/scene/Asset.h"

namespace clackrun {

class PlayerMovementConfig final : public Asset {
public:
    static void Describe(Type<PlayerMovementConfig>& type);

    float GetSpeedScaledJumpHeight(float baseJumpHeight, float currentMoveSpeed) const;
    float GetClimbSpeed(float currentMoveSpeed) const;
    float GetRunPlaybackSpeed(float currentMoveSpeed, float multiplier) const;
    float GetClimbPlaybackSpeed(float currentMoveSpeed, float inputMagnitude) const;
    float GetClimbTopExitUpImpulse(float) const;
    // Puts edited values back in their ranges.
    void Validate();

    float TurnSpeed = 600;  // degrees per second
    float JumpHeight = 2;   // metres at or below JumpScaleBaseMoveSpeed
    float JumpScaleBaseMoveSpeed = 2.2f;
    float JumpHeightPerMoveSpeed = 0.1f;  // metres per m/s above the base
    float MaxScaledJumpHeight = 3;        // metres; 0 for no cap
    int MaxJumpCount = 1;
    float Gravity = -30;            // m/s², negative
    float GroundStickVelocity = 2;  // m/s down while grounded and moving
    int32_t GroundMask = -1;        // layer bits
    float WalkableSlopeLimit = 60;  // degrees
    float GroundCheckDistance = 0.12f;
    float GroundProbeStartOffset = 0.25f;
    bool AlignToGroundOnStart = true;
    float GroundAlignDistance = 2;
    float GroundContactOffset = 0;
    float StepHeight = 0.35f;
    bool EnableClimb = true;
    int32_t ClimbMask = -1;
    float ClimbRayHeight = 0.25f;
    float ClimbCheckDistance = 0.35f;
    float ClimbInputThreshold = 0.15f;
    float ClimbSpeedMultiplier = 1;
    bool AllowJumpOffClimb = true;
    float ClimbExitReenterBlockDuration = 0.2f;  // seconds
    float ClimbTopExitUpImpulse = 6;             // m/s
    float BaseRunPlaybackSpeed = 0.9f;
    bool ScaleRunPlaybackWithMoveSpeed = true;
    float RunPlaybackBaseMoveSpeed = 2.2f;
    float RunPlaybackPerMoveSpeed = 0.16f;
    float MaxRunPlaybackSpeed = 2.2f;
    float ClimbSpeed = 4;     // m/s when the scaled one is not positive
    float MaxClimbSpeed = 0;  // 0 for no cap
    float MinRunPlaybackSpeed = 0.01f;

    // Kept for authored assets; no movement reads them. The jump height and the
    // climb speed always grow with the run speed and the top-exit impulse never does.
    float GroundSnapDistance = 0.5f;  // at least GroundCheckDistance
    bool EnableStepAssist = true;
    float StepCheckDistance = 0.35f;
    float StepDownDistance = 0.6f;
    float ClimbJumpOffHorizontalSpeed = 1.4f;
    float MoveSpeed = 2.2f;
    float CoyoteTime = 0;
    float LegacyBackTurnSpeed = 720;
    float SideTurnSpeed = 600;
    float BackTurnSpeed = 720;
    float SideTurnAngle = 70;
    float BackTurnAngle = 145;
    bool SmoothTurnSpeedByAngle = true;
    bool ScaleJumpHeightWithMoveSpeed = false;
    bool ScaleClimbSpeedWithMoveSpeed = true;
    bool ScaleClimbTopExitUpImpulseWithMoveSpeed = false;
    float ClimbTopExitUpImpulsePerMoveSpeed = 0;
    float MaxClimbTopExitUpImpulse = 0;
};

}  // namespace clackrun
