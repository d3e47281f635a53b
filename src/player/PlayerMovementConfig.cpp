/*
 * Derives jump height, climb speed and animation rates from the current move speed, and puts
 * edited tuning back in range. The derivations are const, keep no state and clamp most of their
 * inputs as they read them, so they give bounded results even on values that Validate has not
 * touched. Climb playback is built on run playback, with the stick length as its multiplier.
 */
#include "player/PlayerMovementConfig.h"

#include <algorithm>

namespace clackrun {

void PlayerMovementConfig::Describe(Type<PlayerMovementConfig>& type) {
    using C = PlayerMovementConfig;
    type.Base<Asset>()
        .Field("TurnSpeed", &C::TurnSpeed)
        .Field("JumpHeight", &C::JumpHeight)
        .Field("JumpScaleBaseMoveSpeed", &C::JumpScaleBaseMoveSpeed)
        .Field("JumpHeightPerMoveSpeed", &C::JumpHeightPerMoveSpeed)
        .Field("MaxScaledJumpHeight", &C::MaxScaledJumpHeight)
        .Field("MaxJumpCount", &C::MaxJumpCount)
        .Field("Gravity", &C::Gravity)
        .Field("GroundStickVelocity", &C::GroundStickVelocity)
        .Field("GroundMask", &C::GroundMask)
        .Field("WalkableSlopeLimit", &C::WalkableSlopeLimit)
        .Field("GroundCheckDistance", &C::GroundCheckDistance)
        .Field("GroundProbeStartOffset", &C::GroundProbeStartOffset)
        .Field("AlignToGroundOnStart", &C::AlignToGroundOnStart)
        .Field("GroundAlignDistance", &C::GroundAlignDistance)
        .Field("GroundContactOffset", &C::GroundContactOffset)
        .Field("StepHeight", &C::StepHeight)
        .Field("EnableClimb", &C::EnableClimb)
        .Field("ClimbMask", &C::ClimbMask)
        .Field("ClimbRayHeight", &C::ClimbRayHeight)
        .Field("ClimbCheckDistance", &C::ClimbCheckDistance)
        .Field("ClimbInputThreshold", &C::ClimbInputThreshold)
        .Field("ClimbSpeedMultiplier", &C::ClimbSpeedMultiplier)
        .Field("AllowJumpOffClimb", &C::AllowJumpOffClimb)
        .Field("ClimbExitReenterBlockDuration", &C::ClimbExitReenterBlockDuration)
        .Field("ClimbTopExitUpImpulse", &C::ClimbTopExitUpImpulse)
        .Field("BaseRunPlaybackSpeed", &C::BaseRunPlaybackSpeed)
        .Field("ScaleRunPlaybackWithMoveSpeed", &C::ScaleRunPlaybackWithMoveSpeed)
        .Field("RunPlaybackBaseMoveSpeed", &C::RunPlaybackBaseMoveSpeed)
        .Field("RunPlaybackPerMoveSpeed", &C::RunPlaybackPerMoveSpeed)
        .Field("MaxRunPlaybackSpeed", &C::MaxRunPlaybackSpeed)
        .Field("ClimbSpeed", &C::ClimbSpeed)
        .Field("MaxClimbSpeed", &C::MaxClimbSpeed)
        .Field("MinRunPlaybackSpeed", &C::MinRunPlaybackSpeed)
        .Field("GroundSnapDistance", &C::GroundSnapDistance)
        .Field("EnableStepAssist", &C::EnableStepAssist)
        .Field("StepCheckDistance", &C::StepCheckDistance)
        .Field("StepDownDistance", &C::StepDownDistance)
        .Field("ClimbJumpOffHorizontalSpeed", &C::ClimbJumpOffHorizontalSpeed)
        .Field("MoveSpeed", &C::MoveSpeed)
        .Field("CoyoteTime", &C::CoyoteTime)
        .Field("LegacyBackTurnSpeed", &C::LegacyBackTurnSpeed)
        .Field("SideTurnSpeed", &C::SideTurnSpeed)
        .Field("BackTurnSpeed", &C::BackTurnSpeed)
        .Field("SideTurnAngle", &C::SideTurnAngle)
        .Field("BackTurnAngle", &C::BackTurnAngle)
        .Field("SmoothTurnSpeedByAngle", &C::SmoothTurnSpeedByAngle)
        .Field("ScaleJumpHeightWithMoveSpeed", &C::ScaleJumpHeightWithMoveSpeed)
        .Field("ScaleClimbSpeedWithMoveSpeed", &C::ScaleClimbSpeedWithMoveSpeed)
        .Field("ScaleClimbTopExitUpImpulseWithMoveSpeed", &C::ScaleClimbTopExitUpImpulseWithMoveSpeed)
        .Field("ClimbTopExitUpImpulsePerMoveSpeed", &C::ClimbTopExitUpImpulsePerMoveSpeed)
        .Field("MaxClimbTopExitUpImpulse", &C::MaxClimbTopExitUpImpulse)
        .Action("Validate", &C::Validate);
}

// Height grows linearly above the base speed and is flat below it. With the defaults and a base
// height of 2, a speed of 7.2 gives 2 + 0.1 * 5 = 2.5 metres; a speed of 20 gives 3.78, capped to
// 3. A base height of 4 stays 4 under that same cap.
float PlayerMovementConfig::GetSpeedScaledJumpHeight(float baseJumpHeight, float currentMoveSpeed) const {
    float h = std::max(0.0f, baseJumpHeight);
    float grown = h + std::max(0.0f, JumpHeightPerMoveSpeed) *
                          std::max(0.0f, currentMoveSpeed - std::max(0.01f, JumpScaleBaseMoveSpeed));
    // The cap never lowers the unscaled height.
    if (MaxScaledJumpHeight > 0) return std::min(grown, std::max(h, MaxScaledJumpHeight));
    return grown;
}

float PlayerMovementConfig::GetClimbSpeed(float currentMoveSpeed) const {
    float c = std::max(0.0f, currentMoveSpeed) * std::max(0.0f, ClimbSpeedMultiplier);
    // The fixed speed steps in when the scaled one is zero, from a standstill speed or a zero
    // multiplier. It passes through the same cap: with a cap of 3, the default 4 comes out as 3.
    if (c <= 0) c = std::max(0.0f, ClimbSpeed);
    return MaxClimbSpeed > 0 ? std::min(c, MaxClimbSpeed) : c;
}

// The multiplier scales both the base rate and the growth, but not the limits. With the defaults,
// a speed of 7.2 gives 0.9 + 0.16 * 5 = 1.7, or 0.85 at multiplier 0.5; a speed of 12.2 gives 2.5,
// capped to 2.2.
float PlayerMovementConfig::GetRunPlaybackSpeed(float currentMoveSpeed, float multiplier) const {
    float m = std::max(0.01f, multiplier);
    float r = m * std::max(0.01f, BaseRunPlaybackSpeed);
    if (ScaleRunPlaybackWithMoveSpeed) {
        r += m * std::max(0.0f, RunPlaybackPerMoveSpeed) *
             std::max(0.0f, currentMoveSpeed - std::max(0.01f, RunPlaybackBaseMoveSpeed));
    }
    float lo = std::max(0.01f, MinRunPlaybackSpeed);
    if (r < lo) return lo;
    // If the maximum is set below the minimum, the minimum wins, so the range never turns inside
    // out.
    return std::min(r, std::max(lo, MaxRunPlaybackSpeed));
}

float PlayerMovementConfig::GetClimbPlaybackSpeed(float currentMoveSpeed, float inputMagnitude) const {
    if (inputMagnitude < 0) return 0;
    float m = std::min(inputMagnitude, 1.0f);
    // A still stick must be caught here, since GetRunPlaybackSpeed raises its multiplier to at
    // least 0.01 and never returns zero. Without this the climb animation would creep while the
    // player hangs still.
    if (m <= 0.001f) return 0;
    return GetRunPlaybackSpeed(currentMoveSpeed, m);
}

// The speed argument has no effect on the result; a negative impulse counts as zero.
float PlayerMovementConfig::GetClimbTopExitUpImpulse(float) const {
    return std::max(0.0f, ClimbTopExitUpImpulse);
}

void PlayerMovementConfig::Validate() {
    MaxJumpCount = std::max(1, MaxJumpCount);
    // The pointers let the loop write back into the fields. Zero stays legal, which matters for
    // MaxScaledJumpHeight, where it means no cap; a negative cap therefore becomes no cap too.
    for (float* v : {&MaxScaledJumpHeight, &TurnSpeed, &JumpHeight, &JumpHeightPerMoveSpeed, &GroundStickVelocity,
                     &GroundCheckDistance, &GroundProbeStartOffset, &GroundAlignDistance, &StepHeight, &ClimbRayHeight,
                     &ClimbCheckDistance, &ClimbSpeedMultiplier, &ClimbExitReenterBlockDuration, &ClimbTopExitUpImpulse,
                     &RunPlaybackPerMoveSpeed, &StepCheckDistance, &StepDownDistance, &ClimbJumpOffHorizontalSpeed}) {
        *v = std::max(0.0f, *v);
    }
    // These stay above zero, matching the 0.01 floors that the functions above apply to the base
    // speeds and the base playback rate.
    for (float* v : {&JumpScaleBaseMoveSpeed, &BaseRunPlaybackSpeed, &RunPlaybackBaseMoveSpeed, &MaxRunPlaybackSpeed}) {
        *v = std::max(0.01f, *v);
    }
    WalkableSlopeLimit = std::clamp(WalkableSlopeLimit, 0.0f, 89.0f);
    // Runs after GroundCheckDistance has been clamped above, so it compares with the final value.
    // A check distance of 0.8 lifts a snap distance of 0.5 to 0.8.
    GroundSnapDistance = std::max(GroundSnapDistance, GroundCheckDistance);
}

}  // namespace clackrun
