/*
 * Turns sorted keyframes into a value at a given time. A time outside the keys is first wrapped or
 * clamped, then the two keys around it are blended with a cubic. The segment search is binary, so
 * the constructor and AddKey both keep the keys in time order.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Type.h"

namespace clackrun {

void Keyframe::Describe(Type<Keyframe>& type) {
    type.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

void Curve::Describe(Type<Curve>& type) {
    type.Field("keys", &Curve::keys_).Field("preWrap", &Curve::preWrap).Field("postWrap", &Curve::postWrap);
}

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort leaves keys with equal times in the order given, which decides the value on
    // each side of the jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope below.
    if (t0 == t1) return Curve({{t0, v1, 0, 0}});
    float slope = (v1 - v0) / (t1 - t0);
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return Curve({{t0, v1, 0, 0}});
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int Curve::AddKey(Keyframe key) {
    auto it =
        std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

namespace {
float Wrap(float t, float start, float length, WrapMode mode) {
    if (mode == WrapMode::Clamp || length <= 0) return t;  // clamping happens when the segment is found
    float offset = t - start;
    float period = mode == WrapMode::Loop ? length : length * 2;
    // floor, unlike truncation, keeps r from going negative before the start. With keys from 0 to
    // 2 and PingPong, t = -0.5 gives r = 3.5, folded to 0.5.
    float r = offset - std::floor(offset / period) * period;
    if (mode == WrapMode::PingPong && r > length) r = period - r;
    return start + r;
}
}  // namespace

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1) return first.value;
    float length = last.time - first.time;
    if (t < first.time)
        t = Wrap(t, first.time, length, preWrap);
    else if (t > last.time)
        t = Wrap(t, first.time, length, postWrap);
    // Past these two checks t lies strictly between the end keys, so the search below has a key on
    // both sides.
    if (t <= first.time) return first.value;
    if (t >= last.time) return last.value;

    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.time - a.time;
    // Infinite slopes would turn the sum below into infinity or NaN, so the step holds a's value
    // until b.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace clackrun
