/*
 * Lists the enemy tuning values for the type system and keeps them usable in two ways. Validate
 * changes the values, raising a few to a floor and pulling HitDelay back inside the swing. Check
 * is const and only reports, with an error for a value under its minimum and a warning for a late
 * hit. The floors in Validate equal the minimums in Check, so the two must be changed together.
 */
#include "enemies/core/EnemyConfig.h"

#include <algorithm>

#include <fmt/format.h>

namespace clackrun {

void EnemyConfig::Describe(Type<EnemyConfig>& type) {
    using C = EnemyConfig;
    type.Base<Asset>()
        .Field("MoveSpeed", &C::MoveSpeed)
        .Field("Acceleration", &C::Acceleration)
        .Field("AngularSpeed", &C::AngularSpeed)
        .Field("StoppingDistance", &C::StoppingDistance)
        .Field("RepathInterval", &C::RepathInterval)
        .Field("ScanInterval", &C::ScanInterval)
        .Field("NavMeshSampleDistance", &C::NavMeshSampleDistance)
        .Field("AttackRange", &C::AttackRange)
        .Field("AttackDuration", &C::AttackDuration)
        .Field("HitDelay", &C::HitDelay)
        .Field("AttackCooldown", &C::AttackCooldown)
        .Field("ReturnStopDistance", &C::ReturnStopDistance)
        .Field("SpeedParam", &C::SpeedParam)
        .Field("AttackTriggerParam", &C::AttackTriggerParam)
        .Field("SpeedDampTime", &C::SpeedDampTime)
        .Field("AnimationReferenceSpeed", &C::AnimationReferenceSpeed)
        .Field("UseDirectAttackState", &C::UseDirectAttackState)
        .Field("AttackStateName", &C::AttackStateName)
        .Field("AttackCrossFadeDuration", &C::AttackCrossFadeDuration)
        .Field("ZeroSpeedBeforeAttack", &C::ZeroSpeedBeforeAttack)
        .Action("Validate", &C::Validate)
        .Validate(&C::Check);
}

void EnemyConfig::Validate() {
    // A HitDelay of 0.9 with an AttackDuration of 0.8 becomes 0.8. Equality is enough, because
    // EnemyAttackState tests for the hit before it tests for the end of the swing.
    if (HitDelay > AttackDuration) HitDelay = AttackDuration;
    // EnemyAnimationDriver::Tick divides by this speed, so it must stay above zero.
    AnimationReferenceSpeed = std::max(0.01f, AnimationReferenceSpeed);
    RepathInterval = std::max(0.01f, RepathInterval);
    ScanInterval = std::max(0.05f, ScanInterval);
    // Zero is allowed here: PlayAttack then starts the state at once instead of blending into it.
    AttackCrossFadeDuration = std::max(0.0f, AttackCrossFadeDuration);
}

void EnemyConfig::Check(ValidationReport& report) const {
    struct Limit {
        const char* name;
        float value;
        float min;
    };
    // A value equal to its minimum passes, and nothing is capped from above. A ScanInterval of
    // 0.04 is reported against 0.05.
    for (const Limit& l :
         {Limit{"MoveSpeed", MoveSpeed, 0.1f}, Limit{"Acceleration", Acceleration, 0},
          Limit{"AngularSpeed", AngularSpeed, 0}, Limit{"StoppingDistance", StoppingDistance, 0.01f},
          Limit{"RepathInterval", RepathInterval, 0.01f}, Limit{"ScanInterval", ScanInterval, 0.05f},
          Limit{"NavMeshSampleDistance", NavMeshSampleDistance, 0.01f}, Limit{"AttackRange", AttackRange, 0.05f},
          Limit{"AttackDuration", AttackDuration, 0.05f}, Limit{"HitDelay", HitDelay, 0},
          Limit{"AttackCooldown", AttackCooldown, 0}, Limit{"ReturnStopDistance", ReturnStopDistance, 0.05f},
          Limit{"SpeedDampTime", SpeedDampTime, 0}, Limit{"AnimationReferenceSpeed", AnimationReferenceSpeed, 0.01f},
          Limit{"AttackCrossFadeDuration", AttackCrossFadeDuration, 0}}) {
        if (l.value < l.min) report.Error(fmt::format("{} is {}, below its minimum {}", l.name, l.value, l.min));
    }
    // Such a swing ends before it lands: the enemy would never hurt anyone.
    if (HitDelay > AttackDuration) {
        report.Warning(
            fmt::format("HitDelay {} is after the swing's end ({} s): no attack ever hits", HitDelay, AttackDuration));
    }
}

}  // namespace clackrun
