/*
 * Turns uniform draws into chance tests, inclusive ranges and distance-weighted picks. For a
 * weighted pick, GetRandomIndex scores each candidate with GetWeight and leaves the draw to
 * WeightRandomizer. No state is kept here beyond the shared generator.
 */
#include "RandomExtension.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "library/core/WeightRandomizer.h"

namespace clackrun {

void DistancePowerConfig::Describe(Type<DistancePowerConfig>& type) {
    type.Field("LowDistance", &DistancePowerConfig::LowDistance)
        .Field("HighDistance", &DistancePowerConfig::HighDistance)
        .Field("PowerLow", &DistancePowerConfig::PowerLow)
        .Field("PowerLowToZero", &DistancePowerConfig::PowerLowToZero)
        .Field("PowerOneToHigh", &DistancePowerConfig::PowerOneToHigh)
        .Field("PowerHigh", &DistancePowerConfig::PowerHigh);
}

bool RandomExtension::Bool(float ratio) {
    // The floor means a ratio of 0 or less still succeeds about once in ten thousand draws.
    float clamped = Math::Clamp(ratio, 0.0001f, 1.0f);
    return ::clackrun::Random::Range(0.0f, 1.0f) < clamped;
}

float RandomExtension::Random(Pair<float, float> value) {
    return ::clackrun::Random::Range(value.First, value.Second);
}

int RandomExtension::Random(Pair<int, int> value) {
    // The integer Range leaves out its upper end, hence the + 1: {1, 3} is drawn as Range(1, 4)
    // and gives 1, 2 or 3.
    return ::clackrun::Random::Range(value.First, value.Second + 1);
}

float RandomExtension::GetWeight(int input, int index, const DistancePowerConfig& config) {
    float distance = static_cast<float>(std::abs(input - index));
    float p;
    // With index 5 and HighDistance 2, input 2 is far below (2 + 2 < 5), while input 3 is not.
    if (input + config.HighDistance < index) {
        p = config.PowerHigh;
    } else if (index < input - config.LowDistance) {
        p = config.PowerLow;
    } else if (input < index) {
        p = config.PowerOneToHigh;
    } else {
        p = config.PowerLowToZero;
    }
    // Adding 1 avoids a zero base when input equals index, which then weighs 1 for any p; distance
    // 2 with p = 1 weighs 1/3.
    return 1.0f / std::pow(distance + 1.0f, p);
}

int RandomExtension::GetRandomIndex(int current, int max, const DistancePowerConfig& config) {
    WeightRandomizer<int> randomizer;
    for (int i = 0; i < max; ++i) randomizer.AddItem(i, GetWeight(i, current, config));
    return randomizer.GetRandomItem();
}

}  // namespace clackrun
