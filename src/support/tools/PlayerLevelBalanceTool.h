#pragma once
// A designer's tool for tuning the speed levels: shows the values a level
// gives (run speed, points to the next level, seconds per gain, jump, climb
// and run-animation values) and, in a running game, puts the player at it.
#include <string>

#include "engine/scene/Component.h"

namespace clackrun {

class SpeedConfig;
class PlayerMovementConfig;

class PlayerLevelBalanceTool final : public Component {
public:
    static void Describe(Type<PlayerLevelBalanceTool>& type);

    int SafeTargetLevel() const;
    float CalculatedMoveSpeed() const;                 // metres per second
    std::string CalculatedRequiredSpeedPoint() const;  // as the game writes amounts
    float CalculatedSecondsPerGain() const;
    float CalculatedJumpHeight() const;    // metres
    float CalculatedJumpVelocity() const;  // metres per second up
    float CalculatedClimbSpeed() const;    // metres per second
    float CalculatedRunPlaybackSpeed() const;
    float CalculatedClimbExitImpulse() const;

    // Sets the running player's speed level; logs and changes nothing outside
    // play, without both configs, or without a speed system and a player.
    void ApplyLevelToRuntimePlayer();
    void ValidateValues();

    Ref<SpeedConfig> speedConfig;
    Ref<PlayerMovementConfig> movementConfig;
    int32_t targetLevel = 1;  // at least 1
};

}  // namespace clackrun
