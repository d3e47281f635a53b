#pragma once
// The three level formulas over a SpeedConfig. Every function accepts a null
// config: one point, speed 0 and 0.35 s.
#include "app/numbers/BigNumber.h"

namespace clackrun {

class SpeedConfig;

class SpeedLevelCalculator {
public:
    // Points that finish the level; at least one.
    static BigNumber GetRequiredForLevel(const SpeedConfig* config, int level);
    // Run speed at the level, metres per second.
    static float GetBaseMoveSpeed(const SpeedConfig* config, int level);
    // Seconds between two gains at the level.
    static float GetSecondsPerGain(const SpeedConfig* config, int level);
};

}  // namespace clackrun
