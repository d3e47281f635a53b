#pragma once
// The tuning of one kind of stage enemy: how it moves, how often it looks for
// a target, how its swing is timed and which animator names it drives. A data
// asset shared by every enemy that names it. Times are game seconds.
#include <string>

#include "engine/scene/Asset.h"

namespace clackrun {

class EnemyConfig final : public Asset {
public:
    static void Describe(Type<EnemyConfig>& type);

    // Puts edited values back in their ranges: the hit never comes after the
    // swing's end, and the intervals never reach zero.
    void Validate();

    // Move
    float MoveSpeed = 3.5f;          // m/s
    float Acceleration = 20;         // m/s²
    float AngularSpeed = 720;        // degrees per second
    float StoppingDistance = 0.35f;  // metres, while chasing
    float RepathInterval = 0.2f;     // seconds between destination updates while chasing
    // Target Scan
    float ScanInterval = 0.25f;           // seconds between scans while idle
    float NavMeshSampleDistance = 0.75f;  // metres; kept for the designer, read by nothing
    // Attack
    float AttackRange = 1.2f;      // metres, 3D distance
    float AttackDuration = 0.8f;   // seconds the swing lasts
    float HitDelay = 0.35f;        // seconds from the swing's start to the hit
    float AttackCooldown = 0.25f;  // seconds after a swing before the next
    // Return
    float ReturnStopDistance = 0.4f;  // metres, when walking home
    // Animation
    std::string SpeedParam = "Speed";
    std::string AttackTriggerParam = "Attack";
    float SpeedDampTime = 0.05f;           // seconds
    float AnimationReferenceSpeed = 3.6f;  // m/s that reads as full speed
    // Attack Animation
    bool UseDirectAttackState = true;
    std::string AttackStateName = "Attack";
    float AttackCrossFadeDuration = 0.03f;  // seconds
    bool ZeroSpeedBeforeAttack = true;

private:
    void Check(ValidationReport& report) const;
};

}  // namespace clackrun
