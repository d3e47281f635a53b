/*
 * Supplies the parts of the speed tuning that need more than a simple clamp: parsing the base
 * requirement, bounding the shortest gain interval and looking up per-level overrides. The readers
 * leave the fields unchanged and correct bad values on the way out. Validate and
 * CleanCustomRequirements instead write the corrected values back into the asset.
 */
#include "SpeedConfig.h"

#include <algorithm>

#include "app/numbers/BigNumberUtility.h"

namespace clackrun {

void SpeedConfig::LevelRequirementOverride::Describe(Type<LevelRequirementOverride>& type) {
    type.Field("Level", &LevelRequirementOverride::Level)
        .Field("RequiredSpeedPoint", &LevelRequirementOverride::RequiredSpeedPoint)
        .Field("MoveSpeedMultiplier", &LevelRequirementOverride::MoveSpeedMultiplier);
}

void SpeedConfig::Describe(Type<SpeedConfig>& type) {
    type.Base<Asset>()
        .Field("startLevel", &SpeedConfig::startLevel)
        .Field("baseRequiredSpeedPoint", &SpeedConfig::baseRequiredSpeedPoint)
        .Field("requiredGrowthMultiplier", &SpeedConfig::requiredGrowthMultiplier)
        .Field("requiredLinearGrowth", &SpeedConfig::requiredLinearGrowth)
        .Field("requiredPower", &SpeedConfig::requiredPower)
        .Field("roundRequiredSpeedPoint", &SpeedConfig::roundRequiredSpeedPoint)
        .Field("requiredRoundToMultiple", &SpeedConfig::requiredRoundToMultiple)
        .Field("customLevelRequirements", &SpeedConfig::customLevelRequirements)
        .Field("secondsPerGainAtStartLevel", &SpeedConfig::secondsPerGainAtStartLevel)
        .Field("minimumSecondsPerGain", &SpeedConfig::minimumSecondsPerGain)
        .Field("levelsToMinimumSecondsPerGain", &SpeedConfig::levelsToMinimumSecondsPerGain)
        .Field("baseMoveSpeed", &SpeedConfig::baseMoveSpeed)
        .Field("moveSpeedPerLevel", &SpeedConfig::moveSpeedPerLevel)
        .Action("Validate", &SpeedConfig::Validate);
}

BigNumber SpeedConfig::BaseRequiredSpeedPoint() const {
    return BigNumberUtility::ParseOrDefault(baseRequiredSpeedPoint, 100);
}

// Bounded on both sides: a start of 0.5 with a minimum of 0 gives 0.01, and a start of 0.1 with a
// minimum of 0.15 gives 0.1.
float SpeedConfig::MinimumSecondsPerGain() const {
    return std::min(SecondsPerGainAtStartLevel(), std::max(0.01f, minimumSecondsPerGain));
}

// The output is zeroed first and is meant for use only when the result is true. The first entry
// for the level ends the search, so a later duplicate is not tried even if the first one fails to
// parse.
bool SpeedConfig::TryGetCustomRequiredSpeedPoint(int level, BigNumber& requiredSpeedPoint) const {
    requiredSpeedPoint = BigNumber::Zero();
    int wanted = std::max(1, level);
    for (const LevelRequirementOverride& entry : customLevelRequirements) {
        // The asked level is clamped to 1 but the entry's level is compared raw, so an entry at
        // level 0 matches nothing until CleanCustomRequirements raises it to 1.
        if (entry.Level != wanted) continue;
        if (!BigNumberUtility::TryParse(entry.RequiredSpeedPoint, requiredSpeedPoint)) return false;
        return requiredSpeedPoint > BigNumber::Zero();
    }
    return false;
}

float SpeedConfig::GetCustomMoveSpeedMultiplier(int level) const {
    int wanted = std::max(1, level);
    for (const LevelRequirementOverride& entry : customLevelRequirements) {
        if (entry.Level == wanted) return std::max(1.0f, entry.MoveSpeedMultiplier);
    }
    return 1;
}

// Clamping after the sort keeps the order ascending: levels -2, 0 and 3 become 1, 1 and 3.
void SpeedConfig::CleanCustomRequirements() {
    std::sort(customLevelRequirements.begin(), customLevelRequirements.end(),
              [](const LevelRequirementOverride& a, const LevelRequirementOverride& b) { return a.Level < b.Level; });
    for (LevelRequirementOverride& entry : customLevelRequirements) {
        entry.Level = std::max(1, entry.Level);
        entry.MoveSpeedMultiplier = std::max(1.0f, entry.MoveSpeedMultiplier);
    }
}

// Running it twice changes nothing more, but the clamps lose the old values: a minimum interval of
// 0.15 lowered to a start of 0.1 stays at 0.1 when the start is raised again. The requirement
// texts are left untouched.
void SpeedConfig::Validate() {
    startLevel = StartLevel();
    requiredGrowthMultiplier = RequiredGrowthMultiplier();
    requiredLinearGrowth = RequiredLinearGrowth();
    requiredPower = RequiredPower();
    requiredRoundToMultiple = RequiredRoundToMultiple();
    secondsPerGainAtStartLevel = SecondsPerGainAtStartLevel();
    minimumSecondsPerGain = MinimumSecondsPerGain();
    levelsToMinimumSecondsPerGain = LevelsToMinimumSecondsPerGain();
    baseMoveSpeed = BaseMoveSpeed();
    moveSpeedPerLevel = MoveSpeedPerLevel();
    CleanCustomRequirements();
}

}  // namespace clackrun
