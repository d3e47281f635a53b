/*
 * Publishes the bots' tuning values under text names and gives the asset an action that pulls a
 * few of them back into range. The values themselves and their defaults sit in the class, and the
 * clamping changes them in place.
 */
#include "BotConfig.h"

#include <algorithm>

namespace clackrun {

// Each entry ties a text name to a member pointer, so a member left out of this chain is not
// described to the type system. The names are plain strings that the compiler can't check against
// the members.
void BotConfig::Describe(Type<BotConfig>& type) {
    using C = BotConfig;
    type.Base<Asset>()
        .Field("MoveSpeed", &C::MoveSpeed)
        .Field("RandomSpeedOffset", &C::RandomSpeedOffset)
        .Field("Acceleration", &C::Acceleration)
        .Field("AngularSpeed", &C::AngularSpeed)
        .Field("StoppingDistance", &C::StoppingDistance)
        .Field("MinMoveStepsBeforeWinsCollect", &C::MinMoveStepsBeforeWinsCollect)
        .Field("MaxMoveStepsBeforeWinsCollect", &C::MaxMoveStepsBeforeWinsCollect)
        .Field("WinsCollectChanceAfterMove", &C::WinsCollectChanceAfterMove)
        .Field("WinsCollectSeconds", &C::WinsCollectSeconds)
        .Field("TreadmillChanceAfterMove", &C::TreadmillChanceAfterMove)
        .Field("MinTreadmillSeconds", &C::MinTreadmillSeconds)
        .Field("MaxTreadmillSeconds", &C::MaxTreadmillSeconds)
        .Field("PlayDeathAnimation", &C::PlayDeathAnimation)
        .Field("UseFrontDeathAnimation", &C::UseFrontDeathAnimation)
        .Field("DeathDespawnSeconds", &C::DeathDespawnSeconds)
        .Field("UseDirectDeathState", &C::UseDirectDeathState)
        .Field("DeathBackStateName", &C::DeathBackStateName)
        .Field("DeathFrontStateName", &C::DeathFrontStateName)
        .Field("DeathCrossFadeDuration", &C::DeathCrossFadeDuration)
        .Field("DeathStateLayer", &C::DeathStateLayer)
        .Field("MinIdleSeconds", &C::MinIdleSeconds)
        .Field("MaxIdleSeconds", &C::MaxIdleSeconds)
        .Field("MinStartDelay", &C::MinStartDelay)
        .Field("MaxStartDelay", &C::MaxStartDelay)
        .Field("IdleAfterJumpSeconds", &C::IdleAfterJumpSeconds)
        .Field("AutoJumpOffMeshLinks", &C::AutoJumpOffMeshLinks)
        .Field("JumpSeconds", &C::JumpSeconds)
        .Field("JumpHeight", &C::JumpHeight)
        .Field("SpeedParam", &C::SpeedParam)
        .Field("MovePlaybackSpeedParam", &C::MovePlaybackSpeedParam)
        .Field("GroundedParam", &C::GroundedParam)
        .Field("FallingParam", &C::FallingParam)
        .Field("JumpTriggerParam", &C::JumpTriggerParam)
        .Field("DieBackTriggerParam", &C::DieBackTriggerParam)
        .Field("DieFrontTriggerParam", &C::DieFrontTriggerParam)
        .Field("SpeedDampTime", &C::SpeedDampTime)
        .Field("PlaybackMultiplier", &C::PlaybackMultiplier)
        .Field("MovingSpeedThreshold", &C::MovingSpeedThreshold)
        .Action("Validate", &C::Validate);
}

// For each pair checked here the minimum wins: with MinTreadmillSeconds 8 and MaxTreadmillSeconds
// 5, the maximum becomes 8. The minimums are left as typed, even when negative, and the start
// delays are not compared.
void BotConfig::Validate() {
    MaxMoveStepsBeforeWinsCollect = std::max(MaxMoveStepsBeforeWinsCollect, MinMoveStepsBeforeWinsCollect);
    MaxTreadmillSeconds = std::max(MaxTreadmillSeconds, MinTreadmillSeconds);
    MaxIdleSeconds = std::max(MaxIdleSeconds, MinIdleSeconds);
    // A negative layer becomes 0; there is no upper limit here.
    DeathStateLayer = std::max(0, DeathStateLayer);
    // The literal is 0.0f because std::max needs both arguments to be of one type. A value of -1
    // becomes 0.
    DeathDespawnSeconds = std::max(0.0f, DeathDespawnSeconds);
    DeathCrossFadeDuration = std::max(0.0f, DeathCrossFadeDuration);
}

}  // namespace clackrun
