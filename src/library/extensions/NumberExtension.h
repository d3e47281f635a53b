#pragma once
// Small stateless helpers on numbers, angles, 2D vectors and rotations, and the
// whole-number time constants.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "library/core/LazySequence.h"
#include "library/core/Pair.h"

namespace clackrun {

struct TimeConst {
    static constexpr int SECONDS_PER_HOUR = 3600;
    static constexpr int SECONDS_PER_DAY = 86400;
    static constexpr int SECOND_PER_MINUTE = 60;
    static constexpr int MINUTES_PER_HOUR = 60;
    static constexpr int MINUTES_PER_DAY = 1440;
    static constexpr int HOURS_PER_DAY = 24;
};

class NumberExtension {
public:
    // Both ends included.
    static bool InRange(float value, float min, float max) { return min <= value && value <= max; }
    static bool InRange(float value, Pair<int, int> range) {
        return static_cast<float>(range.First) <= value && value <= static_cast<float>(range.Second);
    }
    // Whole mebibytes, rounded up, in single precision.
    static int GetMbSize(int64_t byteSize);
    // The sign of the shortest turn from source to other, degrees: -1, 0 or 1.
    // A difference of exactly 180 counts as a positive turn.
    static int CompareAngle(float sourceAngle, float otherAngle);
};

class Vector2Extension {
public:
    // (x, y, 0) for each input, read afresh on every walk; the input must outlive the walks.
    static LazySequence<Vec3> IEnumerableVector3(const std::vector<Vec2>& list);
};

class QuaternionExtension {
public:
    static Quat Lerp(Quat quaternion, Quat target, float t);
};

}  // namespace clackrun
