#pragma once
// The bots' tuning, one data asset the spawner hands to every bot it makes:
// walking, how soon a bot heads for a win point, treadmill detours, death,
// idling, link jumps and the animator's parameter names.
#include <string>

#include "engine/scene/Asset.h"

namespace clackrun {

class BotConfig final : public Asset {
public:
    static void Describe(Type<BotConfig>& type);

    // Puts edited values back in their ranges.
    void Validate();

    // Move
    float MoveSpeed = 3.5f;  // metres per second
    float RandomSpeedOffset = 0.5f;
    float Acceleration = 20;
    float AngularSpeed = 720;  // degrees per second
    float StoppingDistance = 0.25f;
    // Behavior
    int MinMoveStepsBeforeWinsCollect = 1;
    int MaxMoveStepsBeforeWinsCollect = 3;
    float WinsCollectChanceAfterMove = 0.5f;
    float WinsCollectSeconds = 0.25f;
    // Treadmill
    float TreadmillChanceAfterMove = 0.15f;
    float MinTreadmillSeconds = 5;
    float MaxTreadmillSeconds = 10;
    // Death
    bool PlayDeathAnimation = true;
    bool UseFrontDeathAnimation = false;
    float DeathDespawnSeconds = 1.25f;
    bool UseDirectDeathState = true;
    std::string DeathBackStateName = "Death_Back";
    std::string DeathFrontStateName = "Death_Front";
    float DeathCrossFadeDuration = 0.05f;
    int DeathStateLayer = 0;
    // Idle
    float MinIdleSeconds = 0.25f;
    float MaxIdleSeconds = 0.8f;
    float MinStartDelay = 0;  // kept for designers; nothing waits on it
    float MaxStartDelay = 1.2f;
    float IdleAfterJumpSeconds = 0.35f;
    // Jump Link
    bool AutoJumpOffMeshLinks = true;
    float JumpSeconds = 0.45f;
    float JumpHeight = 1.25f;
    // Animation
    std::string SpeedParam = "Speed";
    std::string MovePlaybackSpeedParam = "MovePlaybackSpeed";
    std::string GroundedParam = "IsGrounded";
    std::string FallingParam = "IsFalling";
    std::string JumpTriggerParam = "Jump";
    std::string DieBackTriggerParam = "DieBack";
    std::string DieFrontTriggerParam = "DieFront";
    float SpeedDampTime = 0.05f;
    float PlaybackMultiplier = 1;
    float MovingSpeedThreshold = 0.05f;
};

}  // namespace clackrun
