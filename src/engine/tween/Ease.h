#pragma once
// Easing curves: each maps linear progress 0..1 to eased progress, 0 at 0 and
// 1 at 1. Back and Elastic leave 0..1 in between (overshoot).
#include <functional>

namespace clackrun {

enum class Ease {
    Unset,  // a designer left it alone: evaluates as the default, OutQuad
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve tweens use when none is set.
constexpr Ease kDefaultEase = Ease::OutQuad;

// A custom curve, such as a keyframed one: progress 0..1 in, eased progress out.
using EaseCurve = std::function<float(float)>;

// t is clamped to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace clackrun
