/*
 * Turns authored animation keys into evaluable curves and samples them by curve index and time.
 * Build fills a cache of one curve per component, which the sampling methods create on demand and
 * AddCurve marks stale. Sampling maps the requested time into the clip first, then evaluates the
 * components. Rotations are put back together from their parts at the end.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace clackrun {

void ClipKey::Describe(Type<ClipKey>& type) {
    type.Field("time", &ClipKey::time).Field("value", &ClipKey::value).Field("rotation", &ClipKey::rotation);
}

void ClipCurve::Describe(Type<ClipCurve>& type) {
    type.Field("path", &ClipCurve::path)
        .Field("property", &ClipCurve::property)
        .Field("interpolation", &ClipCurve::interpolation)
        .Field("keys", &ClipCurve::keys);
}

void ClipEvent::Describe(Type<ClipEvent>& type) {
    type.Field("time", &ClipEvent::time)
        .Field("function", &ClipEvent::function)
        .Field("stringParameter", &ClipEvent::stringParameter)
        .Field("floatParameter", &ClipEvent::floatParameter)
        .Field("intParameter", &ClipEvent::intParameter);
}

void AnimationClip::Describe(Type<AnimationClip>& type) {
    type.Base<Asset>()
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("curves", &AnimationClip::curves)
        .Field("events", &AnimationClip::events)
        .Validate(&AnimationClip::Check);
}

void AnimationClip::Check(ValidationReport& report) const {
    for (size_t i = 0; i < curves.size(); ++i) {
        const ClipCurve& c = curves[i];
        if (c.keys.empty()) report.Error(fmt::format("curves[{}] ('{}') has no keys", i, c.path));
        for (size_t k = 1; k < c.keys.size(); ++k) {
            // Equal times are refused as well, since the slope between two such keys would divide
            // by zero. One report per curve is enough, hence the break.
            if (c.keys[k].time <= c.keys[k - 1].time) {
                report.Error(fmt::format("curves[{}] ('{}'): key times must rise", i, c.path));
                break;
            }
        }
    }
    if (Length() <= 0) report.Error("the clip has no length");
    for (auto& e : events) {
        if (e.time < 0 || e.time > Length()) report.Error(fmt::format("event '{}' lies outside the clip", e.function));
    }
}

float AnimationClip::Length() const {
    // An explicit length wins and needs no build; otherwise the latest key time over all curves is
    // used.
    if (length > 0) return length;
    Build();
    return keyLength_;
}

float AnimationClip::WrapTime(float time) const {
    float len = Length();
    // A clip without length has just the one moment, and wrapping by zero is avoided.
    if (len <= 0) return 0;
    // With a length of 2, time 5 maps to 1 in a looping clip and to 2 in one that does not loop.
    if (loop) return Math::Repeat(time, len);
    return Math::Clamp(time, 0.0f, len);
}

void AnimationClip::AddCurve(ClipCurve curve) {
    curves.push_back(std::move(curve));
    built_ = false;
}

void AnimationClip::AddEvent(ClipEvent event) {
    // Events are not part of the built curves, so the cache stays valid.
    events.push_back(std::move(event));
}

namespace {

// Keys of one component with tangents for the interpolation asked for. A loop
// whose ends match takes its end slopes across the seam.
Curve MakeCurve(const std::vector<float>& times, const std::vector<float>& values, ClipInterpolation mode, bool loop) {
    size_t n = times.size();
    std::vector<Keyframe> keys(n);
    for (size_t i = 0; i < n; ++i) {
        keys[i].time = times[i];
        keys[i].value = values[i];
    }
    // A slope needs two keys, so a single key is returned without computed tangents.
    if (n < 2) return Curve(std::move(keys));
    auto slope = [&](size_t a, size_t b) { return (values[b] - values[a]) / (times[b] - times[a]); };
    for (size_t i = 0; i < n; ++i) {
        Keyframe& k = keys[i];
        switch (mode) {
            case ClipInterpolation::Step:
                k.inTangent = k.outTangent = Math::kInfinity;
                break;
            case ClipInterpolation::Linear:
                // Each side takes the slope of its own segment, so the curve may have corners at
                // keys. The outer sides of the first and last key have no segment and get 0.
                k.inTangent = i > 0 ? slope(i - 1, i) : 0;
                k.outTangent = i + 1 < n ? slope(i, i + 1) : 0;
                break;
            case ClipInterpolation::Smooth: {
                float t = 0;
                if (i > 0 && i + 1 < n) {
                    // An inner key takes the slope between its neighbours: values 0, 1, 4 at times
                    // 0, 1, 2 give the middle key (4 - 0) / 2 = 2.
                    t = slope(i - 1, i + 1);
                } else if (loop && n > 2 && std::abs(values.front() - values.back()) < 1e-4f) {
                    // Across the seam: the key before the last and the one after the first.
                    float span = (times[n - 1] - times[n - 2]) + (times[1] - times[0]);
                    // Both ends get this same slope. Values 0, 1, -1, 0 at times 0 to 3 give (1 -
                    // -1) / (1 + 1) = 1. Ends that do not qualify stay flat at 0.
                    t = (values[1] - values[n - 2]) / span;
                }
                k.inTangent = k.outTangent = t;
                break;
            }
        }
    }
    return Curve(std::move(keys));
}

}  // namespace

void AnimationClip::Build() const {
    // The tangents depend on `loop` as well as on the keys, so changing that flag directly after a
    // build also calls for Invalidate.
    if (built_) return;
    channels_.clear();
    keyLength_ = 0;
    for (const ClipCurve& c : curves) {
        std::vector<float> times;
        for (auto& k : c.keys) times.push_back(k.time);
        // Takes the last key as the latest, which relies on the rising times that Check demands.
        if (!times.empty()) keyLength_ = std::max(keyLength_, times.back());
        std::vector<Curve> parts;
        if (c.property == ClipProperty::Rotation) {
            // Keep neighbouring keys on the same hemisphere so the curves take the short way.
            std::vector<glm::quat> q;
            for (auto& k : c.keys) {
                glm::quat r = glm::normalize(k.rotation);
                // q and -q are the same rotation, but blending between opposite signs would pass
                // near zero and swing the long way round.
                if (!q.empty() && glm::dot(q.back(), r) < 0) r = -r;
                q.push_back(r);
            }
            for (int axis = 0; axis < 4; ++axis) {
                std::vector<float> values;
                for (auto& r : q) values.push_back(r[axis]);
                parts.push_back(MakeCurve(times, values, c.interpolation, loop));
            }
        } else {
            for (int axis = 0; axis < 3; ++axis) {
                std::vector<float> values;
                for (auto& k : c.keys) values.push_back(k.value[axis]);
                parts.push_back(MakeCurve(times, values, c.interpolation, loop));
            }
        }
        // Pushed even for a curve without keys, so that channels_ and curves share their indices.
        channels_.push_back(std::move(parts));
    }
    built_ = true;
}

glm::vec3 AnimationClip::SampleVector(size_t curve, float time) const {
    Build();
    // An index past the end gives zero here and no rotation in SampleRotation, rather than an
    // error.
    if (curve >= channels_.size()) return glm::vec3(0);
    auto& parts = channels_[curve];
    float t = WrapTime(time);
    return {parts[0].Evaluate(t), parts[1].Evaluate(t), parts[2].Evaluate(t)};
}

glm::quat AnimationClip::SampleRotation(size_t curve, float time) const {
    Build();
    if (curve >= channels_.size()) return Math::kIdentity;
    auto& parts = channels_[curve];
    float t = WrapTime(time);
    if (curves[curve].property == ClipProperty::Euler) {
        // The angles are blended as plain numbers before conversion, so Euler keys of 0 and 360
        // make a full turn, where quaternion keys would stand still.
        return Math::Euler(parts[0].Evaluate(t), parts[1].Evaluate(t), parts[2].Evaluate(t));
    }
    // glm::quat's indices are x, y, z, w.
    glm::quat q;
    // Expects a Rotation curve, the kind Build gives four parts.
    for (int axis = 0; axis < 4; ++axis) q[axis] = parts[axis].Evaluate(t);
    float len = glm::length(q);
    // Blending the components separately leaves a quaternion that is not of unit length, so it is
    // normalized. One too close to zero has no usable direction and becomes the identity.
    return len > 1e-6f ? q / len : Math::kIdentity;
}

}  // namespace clackrun
