#pragma once
// A value over time from keyframes, evaluated as cubic Hermite segments. Tweens,
// animation and particles read designer curves through it. Times are seconds or
// any other unit the owner chooses; tangents are value per that unit.
//
// As a field in content: {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1,
// "inTangent": 0}], "preWrap": "Clamp", "postWrap": "Clamp"}, keys in time order.
#include <vector>

namespace clackrun {

template <class T>
class Type;

struct Keyframe {
    static void Describe(Type<Keyframe>& type);

    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key; infinite means a step
    float outTangent = 0;  // slope leaving this key; infinite means a step
};

enum class WrapMode {
    Clamp,     // hold the end value
    Loop,      // repeat the key range
    PingPong,  // repeat it forwards then backwards
};

class Curve {
public:
    static void Describe(Type<Curve>& type);

    Curve() = default;
    // Keys are kept sorted by time.
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); one key when t0 equals t1.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, smooth in between.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    bool Empty() const { return keys_.empty(); }
    // 0 with no keys; the one value with a single key.
    float Evaluate(float t) const;

    // Inserts in time order and returns its index; a key at an existing time replaces it.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys_; }

    WrapMode preWrap = WrapMode::Clamp;   // before the first key
    WrapMode postWrap = WrapMode::Clamp;  // after the last key

private:
    std::vector<Keyframe> keys_;
};

}  // namespace clackrun
