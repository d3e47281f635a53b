#pragma once
// The designer's tuning of speed levels: how many points each level needs, how
// often a gain comes and how fast the runner is at each level. A data asset,
// owned by the content library. The accessors apply the clamps; the raw
// fields are what content holds.
#include <string>
#include <vector>

#include "app/numbers/BigNumber.h"
#include "engine/scene/Asset.h"

namespace clackrun {

class SpeedConfig final : public Asset {
public:
    // One level's own requirement and speed step.
    struct LevelRequirementOverride {
        static void Describe(Type<LevelRequirementOverride>& type);
        int Level = 1;
        std::string RequiredSpeedPoint = "100";  // big-number text
        float MoveSpeedMultiplier = 1;           // scales the step into this level; read as at least 1
    };

    static void Describe(Type<SpeedConfig>& type);

    int StartLevel() const { return std::max(1, startLevel); }
    BigNumber BaseRequiredSpeedPoint() const;
    double RequiredGrowthMultiplier() const { return std::max(1.0, requiredGrowthMultiplier); }
    double RequiredLinearGrowth() const { return std::max(0.0, requiredLinearGrowth); }
    double RequiredPower() const { return std::max(0.0, requiredPower); }
    bool RoundRequiredSpeedPoint() const { return roundRequiredSpeedPoint; }
    int RequiredRoundToMultiple() const { return std::max(1, requiredRoundToMultiple); }
    const std::vector<LevelRequirementOverride>& CustomLevelRequirements() const { return customLevelRequirements; }
    float SecondsPerGainAtStartLevel() const { return std::max(0.01f, secondsPerGainAtStartLevel); }
    // Never above the start interval, so the interval never rises with the level.
    float MinimumSecondsPerGain() const;
    int LevelsToMinimumSecondsPerGain() const { return std::max(1, levelsToMinimumSecondsPerGain); }
    float BaseMoveSpeed() const { return std::max(0.0f, baseMoveSpeed); }
    float MoveSpeedPerLevel() const { return std::max(0.0f, moveSpeedPerLevel); }

    // The first override for that level decides; false when it does not parse
    // or is not positive, leaving the formula in charge.
    bool TryGetCustomRequiredSpeedPoint(int level, BigNumber& requiredSpeedPoint) const;
    float GetCustomMoveSpeedMultiplier(int level) const;
    // Sorts the overrides by level and clamps their numbers.
    void CleanCustomRequirements();
    // Writes the clamps into the fields, as the authoring tool does on edit.
    void Validate();

    int startLevel = 1;
    std::string baseRequiredSpeedPoint = "100";  // big-number text
    double requiredGrowthMultiplier = 1.15;      // per level
    double requiredLinearGrowth = 0;             // points per level above the start
    double requiredPower = 1;
    bool roundRequiredSpeedPoint = true;
    int requiredRoundToMultiple = 1;
    std::vector<LevelRequirementOverride> customLevelRequirements;
    float secondsPerGainAtStartLevel = 0.5f;  // seconds
    float minimumSecondsPerGain = 0.15f;      // seconds
    int levelsToMinimumSecondsPerGain = 25;
    float baseMoveSpeed = 2.2f;       // metres per second
    float moveSpeedPerLevel = 0.05f;  // metres per second
};

}  // namespace clackrun
