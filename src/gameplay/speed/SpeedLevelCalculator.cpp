/*
 * Computes the points a level needs, its move speed and its gain interval from the config alone,
 * with no state of its own. Levels below the start level count as the start level, and a null
 * config yields a fixed fallback.
 */
#include "SpeedLevelCalculator.h"

#include <algorithm>
#include <cmath>

#include "app/numbers/BigNumberUtility.h"
#include "gameplay/speed/SpeedConfig.h"

namespace clackrun {

// A valid override replaces the whole formula, rounding included. With start 1, base 100, growth
// 1.15, power 2 and no linear part, level 3 gives n = 2 and 100 * 1.3225 * 3 = 396.75 before
// rounding.
BigNumber SpeedLevelCalculator::GetRequiredForLevel(const SpeedConfig* config, int level) {
    if (!config) return BigNumberUtility::One();
    int L = std::max(1, std::max(level, config->startLevel));
    BigNumber custom;
    if (config->TryGetCustomRequiredSpeedPoint(L, custom)) return custom;
    int S = std::max(1, config->startLevel);
    int n = L - S;
    BigNumber value = config->BaseRequiredSpeedPoint();
    if (n > 0) {
        double g = config->RequiredGrowthMultiplier();
        double k = config->RequiredLinearGrowth();
        double p = config->RequiredPower();
        // Power 1 gives a factor of 1, and power 0 is treated the same way.
        double P = p > 0 ? std::pow(static_cast<double>(n) + 1, p - 1) : 1.0;
        double growth = std::pow(g, static_cast<double>(n));
        // Past the range of a double the level cannot be finished.
        if (!std::isfinite(growth) || !std::isfinite(P)) return BigNumber::Max();
        value = value * growth;
        value = value * P;
        value = value + BigNumberUtility::FromDouble(k * n);
    }
    if (config->roundRequiredSpeedPoint) {
        value = BigNumberUtility::RoundToMultiple(value, std::max(1, config->requiredRoundToMultiple));
    }
    // Rounding or a poor base value can leave zero or less; one is returned then, so the
    // requirement stays positive.
    return value > BigNumber::Zero() ? value : BigNumberUtility::One();
}

float SpeedLevelCalculator::GetBaseMoveSpeed(const SpeedConfig* config, int level) {
    if (!config) return 0;
    int S = std::max(1, config->startLevel);
    int top = std::max(level, S);
    float speed = config->BaseMoveSpeed();
    float step = config->MoveSpeedPerLevel();
    // An override scales only its own step, which then carries into all higher levels: from 2.2
    // with steps of 0.05 and a multiplier of 3 at level 3, level 3 runs at 2.2 + 0.05 + 0.15 =
    // 2.4.
    for (int l = S + 1; l <= top; ++l) speed = speed + config->GetCustomMoveSpeedMultiplier(l) * step;
    return speed;
}

float SpeedLevelCalculator::GetSecondsPerGain(const SpeedConfig* config, int level) {
    if (!config) return 0.35f;
    int S = std::max(1, config->startLevel);
    int d = std::max(0, std::max(level, S) - S);
    int N = config->LevelsToMinimumSecondsPerGain();
    float t = std::clamp(static_cast<float>(d) / static_cast<float>(N), 0.0f, 1.0f);
    float a = config->SecondsPerGainAtStartLevel();
    float b = config->MinimumSecondsPerGain();
    // Falls in a straight line, then stays at the minimum: from 0.5 to 0.15 over 25 levels with
    // start 1, level 11 has t = 0.4 and an interval of 0.36.
    return a + (b - a) * t;
}

}  // namespace clackrun
