#pragma once
// The interpolation step the moving obstacles share: progress through a timed
// move, eased by a designer curve (or straight when the curve has no keys).
#include <algorithm>

#include "engine/core/Curve.h"

namespace clackrun::obstacle_motion {

// Progress 0..1 through a move of `duration` seconds (never shorter than 0.01 s).
inline float Progress(float stateTime, float duration) {
    return std::clamp(stateTime / std::max(duration, 0.01f), 0.0f, 1.0f);
}

// Not clamped: a curve may overshoot.
inline float Eased(const Curve& curve, float p) {
    return curve.Empty() ? p : curve.Evaluate(p);
}

}  // namespace clackrun::obstacle_motion
