/*
 * Works out the movement values that the gameplay formulas give at one chosen speed level, and can
 * put the running player at that level. The calculations start from SafeTargetLevel; the jump,
 * climb and run playback values then pass CalculatedMoveSpeed into the movement config, so they
 * depend on both configs. Nothing is cached, so an edit to a config or to the target level shows
 * at the next read. Applying checks play state, configs, speed system and motor first, and only
 * then sets the level, resets the motor and logs the values.
 */
#include "PlayerLevelBalanceTool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedLevelCalculator.h"
#include "gameplay/speed/SpeedSystem.h"
#include "player/PlayerController.h"
#include "player/PlayerMotor.h"
#include "player/PlayerMovementConfig.h"

namespace clackrun {

void PlayerLevelBalanceTool::Describe(Type<PlayerLevelBalanceTool>& type) {
    using T = PlayerLevelBalanceTool;
    type.Base<Component>()
        .Field("speedConfig", &T::speedConfig)
        .Field("movementConfig", &T::movementConfig)
        .Field("targetLevel", &T::targetLevel)
        .Action("Apply Level To Runtime Player", &T::ApplyLevelToRuntimePlayer)
        .Action("Validate", &T::ValidateValues)
        .ReadOut("SafeTargetLevel", &T::SafeTargetLevel)
        .ReadOut("CalculatedMoveSpeed", &T::CalculatedMoveSpeed)
        .ReadOut("CalculatedRequiredSpeedPoint", &T::CalculatedRequiredSpeedPoint)
        .ReadOut("CalculatedSecondsPerGain", &T::CalculatedSecondsPerGain)
        .ReadOut("CalculatedJumpHeight", &T::CalculatedJumpHeight)
        .ReadOut("CalculatedJumpVelocity", &T::CalculatedJumpVelocity)
        .ReadOut("CalculatedClimbSpeed", &T::CalculatedClimbSpeed)
        .ReadOut("CalculatedRunPlaybackSpeed", &T::CalculatedRunPlaybackSpeed)
        .ReadOut("CalculatedClimbExitImpulse", &T::CalculatedClimbExitImpulse);
}

void PlayerLevelBalanceTool::ValidateValues() {
    // Raises only the stored number. The config's start level is not written back, so the field
    // may stay below what SafeTargetLevel returns.
    targetLevel = std::max(1, targetLevel);
}

// The higher of the start level and the target wins: a start level of 5 with a targetLevel of 2
// gives 5. Without a config the floor is 1. The read-outs and the apply both use this value, so
// they describe the same level.
int PlayerLevelBalanceTool::SafeTargetLevel() const {
    if (const SpeedConfig* config = speedConfig.Get()) return std::max(config->StartLevel(), targetLevel);
    return std::max(1, targetLevel);
}

float PlayerLevelBalanceTool::CalculatedMoveSpeed() const {
    return SpeedLevelCalculator::GetBaseMoveSpeed(speedConfig.Get(), SafeTargetLevel());
}

std::string PlayerLevelBalanceTool::CalculatedRequiredSpeedPoint() const {
    // Text rather than a number, so a missing config can't be read as a requirement of zero.
    if (!speedConfig.Get()) return "Missing Speed Config";
    return SpeedLevelCalculator::GetRequiredForLevel(speedConfig.Get(), SafeTargetLevel()).ToString();
}

float PlayerLevelBalanceTool::CalculatedSecondsPerGain() const {
    return SpeedLevelCalculator::GetSecondsPerGain(speedConfig.Get(), SafeTargetLevel());
}

float PlayerLevelBalanceTool::CalculatedJumpHeight() const {
    const PlayerMovementConfig* m = movementConfig.Get();
    // Zero here means that no movement config is assigned.
    return m ? m->GetSpeedScaledJumpHeight(m->JumpHeight, CalculatedMoveSpeed()) : 0.0f;
}

float PlayerLevelBalanceTool::CalculatedJumpVelocity() const {
    const PlayerMovementConfig* m = movementConfig.Get();
    // The root below needs a downward, negative gravity; zero or upward gravity has no launch
    // speed to work out and reads as 0.
    if (!m || m->Gravity >= 0) return 0;
    // Launch speed that just reaches the height, v = sqrt(2 * g * h): a height of 2 with a gravity
    // of -25 gives sqrt(100) = 10.
    return std::sqrt(CalculatedJumpHeight() * -2.0f * m->Gravity);
}

float PlayerLevelBalanceTool::CalculatedClimbSpeed() const {
    const PlayerMovementConfig* m = movementConfig.Get();
    return m ? m->GetClimbSpeed(CalculatedMoveSpeed()) : 0.0f;
}

float PlayerLevelBalanceTool::CalculatedRunPlaybackSpeed() const {
    const PlayerMovementConfig* m = movementConfig.Get();
    return m ? m->GetRunPlaybackSpeed(CalculatedMoveSpeed(), 1) : 0.0f;
}

float PlayerLevelBalanceTool::CalculatedClimbExitImpulse() const {
    const PlayerMovementConfig* m = movementConfig.Get();
    return m ? m->GetClimbTopExitUpImpulse(CalculatedMoveSpeed()) : 0.0f;
}

void PlayerLevelBalanceTool::ApplyLevelToRuntimePlayer() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime || !runtime->IsPlaying()) {
        Log::Write(LogLevel::Warning, "[PlayerLevelBalanceTool] Enter Play Mode before applying a test level.", this);
        return;
    }
    if (!speedConfig.Get() || !movementConfig.Get()) {
        Log::Write(LogLevel::Error, "[PlayerLevelBalanceTool] Assign Speed Config and Player Movement Config.", this);
        return;
    }
    SpeedSystem* speed = SpeedSystem::Ins();
    PlayerController* player = PlayerController::Ins();
    PlayerMotor* motor = player ? player->Motor() : nullptr;
    if (!speed || !motor) {
        // Checked before anything changes: a level set with no player to follow it is half an apply.
        Log::Write(LogLevel::Warning,
                   !speed ? "[PlayerLevelBalanceTool] No speed system is running: nothing applied."
                          : "[PlayerLevelBalanceTool] No player with a motor is running: nothing applied.",
                   this);
        return;
    }
    // The level goes in before the motor is reset, so the reset happens with the new level already
    // set.
    speed->SetLevel(SafeTargetLevel());
    motor->ResetMovement();
    // The level is read back from the speed system, while the other figures are this tool's own
    // calculation for SafeTargetLevel.
    Log::Write(LogLevel::Info,
               Format::Composite("[PlayerLevelBalanceTool] Applied Level {0}. ", speed->Level()) +
                   Format::Composite("MoveSpeed={0:0.###}, ", CalculatedMoveSpeed()) +
                   Format::Composite("JumpHeight={0:0.###}, ", CalculatedJumpHeight()) +
                   Format::Composite("JumpVelocity={0:0.###}, ", CalculatedJumpVelocity()) +
                   Format::Composite("ClimbSpeed={0:0.###}, ", CalculatedClimbSpeed()) +
                   Format::Composite("RunPlayback={0:0.###}.", CalculatedRunPlaybackSpeed()),
               this);
}

}  // namespace clackrun
