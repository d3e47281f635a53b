#pragma once
// Random choices on the shared generator: a chance test, range draws and an
// index drawn with weights that fall off with distance from a reference.
#include "engine/core/Type.h"
#include "library/core/Pair.h"

namespace clackrun {

// Exponents of the distance weighting; designer data, all 0 unless set.
struct DistancePowerConfig {
    static void Describe(Type<DistancePowerConfig>& type);

    int LowDistance = 0;       // how far above the reference before the far-above band
    int HighDistance = 0;      // how far below the reference before the far-below band
    float PowerLow = 0;        // far above
    float PowerLowToZero = 0;  // at or above the reference, within LowDistance
    float PowerOneToHigh = 0;  // below the reference, within HighDistance
    float PowerHigh = 0;       // far below
};

class RandomExtension {
public:
    // True with probability about ratio, clamped to [0.0001, 1]: a uniform draw in
    // [0, 1] strictly below it.
    static bool Bool(float ratio);
    // Both ends included.
    static float Random(Pair<float, float> value);
    static int Random(Pair<int, int> value);
    // An index in [0, max - 1] favouring those near current; 0 when max <= 0.
    static int GetRandomIndex(int current, int max, const DistancePowerConfig& config);
    // 1 / (|input - index| + 1)^p, p picked by the band input falls in.
    static float GetWeight(int input, int index, const DistancePowerConfig& config);
};

}  // namespace clackrun
