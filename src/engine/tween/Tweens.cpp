/*
 * Defines the concrete kinds of tween and the functions that make them. Each function builds a
 * record, hands it to the current runner and wraps the pointer it gets back in a handle. A record
 * reads its start through the getter in Startup, then turns each eased progress it is given into a
 * value for the setter in Render; timing, loops and callbacks stay in the base class. Shake and
 * punch share one base that walks a list of offsets, and differ only in how they fill it. The kill
 * and query functions at the end pass straight on to the current runner.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <numbers>
#include <vector>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRunner.h"

namespace clackrun::Tweens {
namespace {

// How each value type moves: the change from a to b, a plus a change, a change
// taken k times, a point along a change, and a change's size for speed-based tweens.
template <class T>
struct Math {
    static T Diff(const T& a, const T& b) { return b - a; }
    static T Add(const T& a, const T& d) { return a + d; }
    static T Times(const T& d, int k) { return d * static_cast<float>(k); }
    static T Lerp(const T& a, const T& d, float e) { return a + d * e; }
    // The size over a speed gives a duration, so it must not be negative: a float falling from 10
    // to 2 has size 8. Vectors use their straight-line length.
    static float Size(const T& d) {
        if constexpr (std::is_same_v<T, float>) {
            return std::abs(d);
        } else {
            return glm::length(d);
        }
    }
};

// Rotations combine by multiplying. The change is held in the start's own frame, so a *
// (inverse(a) * b) gives b back, and the order of the factors matters throughout.
template <>
struct Math<glm::quat> {
    static glm::quat Diff(const glm::quat& a, const glm::quat& b) { return glm::inverse(a) * b; }
    // Normalized so that rounding in the product does not leave a quaternion off unit length.
    static glm::quat Add(const glm::quat& a, const glm::quat& d) { return glm::normalize(a * d); }
    static glm::quat Times(const glm::quat& d, int k) { return glm::pow(d, static_cast<float>(k)); }
    // slerp takes the shorter arc between the two ends.
    static glm::quat Lerp(const glm::quat& a, const glm::quat& d, float e) { return glm::slerp(a, a * d, e); }
    // Degrees, so a speed-based rotation has its speed in degrees per second.
    static float Size(const glm::quat& d) { return glm::degrees(glm::angle(d)); }
};

// Moves one value along a straight change, or an arc for rotations. The end points are settled in
// Startup rather than the constructor, because the settings they depend on are made after the
// tween is created.
template <class T>
class ValueTween final : public detail::TweenCore {
public:
    ValueTween(TweenRunner& runner, Getter<T> getter, Setter<T> setter, T endValue, float seconds)
        : TweenCore(runner), getter_(std::move(getter)), setter_(std::move(setter)), endArg_(endValue) {
        duration = seconds;
    }

protected:
    using M = Math<T>;

    void Startup() override {
        const T current = getter_();
        const T other = relative ? M::Add(current, endArg_) : endArg_;
        // With a current value of 2 and an argument of 10, a plain tween starts at 2 with change
        // 8. With from it starts at 10 with change -8 and so ends at 2. With relative the other
        // end is 12 instead of 10.
        start_ = from ? other : current;
        change_ = M::Diff(start_, from ? current : other);
        // Until here duration held a speed: a change of 8 at speed 4 becomes 2 seconds. The floor
        // keeps a zero speed from dividing by zero.
        if (speedBased) duration = M::Size(change_) / std::max(duration, 1e-6);
    }

    void Render(int loop, double eased) override {
        T base = start_;
        // Each loop begins where the one before it ended. From 2 with change 8, loop 2 has base 2
        // + 16 = 18 and runs to 26.
        if (loopType == LoopType::Incremental && loop > 0) base = M::Add(start_, M::Times(change_, loop));
        // Progress is not clamped, so an ease that overshoots carries the value past its end.
        setter_(M::Lerp(base, change_, static_cast<float>(eased)));
    }

private:
    Getter<T> getter_;
    Setter<T> setter_;
    T endArg_;
    T start_{};
    T change_{};
};

// Waits out its duration and then calls back once.
class CallTween final : public detail::TweenCore {
public:
    CallTween(TweenRunner& runner, float seconds, TweenCallback callback)
        : TweenCore(runner), callback_(std::move(callback)) {
        duration = seconds;
        ease = Ease::Linear;
    }

protected:
    void Render(int, double) override {
        // Goes by position, not eased progress, so the call waits for the last loop: 3 loops of 2
        // seconds call at 6. With endless loops FullDuration is infinite and the call never comes.
        if (called_ || position < FullDuration()) return;
        // Set before the call, so a callback that causes another render of this tween is not run
        // twice.
        called_ = true;
        if (callback_) callback_();
    }

private:
    TweenCallback callback_;
    bool called_ = false;
};

// Offsets from the start value through fixed waypoints, the first and last zero.
class PathTween : public detail::TweenCore {
public:
    PathTween(TweenRunner& runner, Getter<glm::vec3> getter, Setter<glm::vec3> setter, float seconds)
        : TweenCore(runner), getter_(std::move(getter)), setter_(std::move(setter)) {
        duration = seconds;
    }

protected:
    // Appends the waypoints to an empty list. Runs from Startup, when duration is set, and the
    // segments between waypoints take equal shares of eased progress.
    virtual void BuildPath(std::vector<glm::vec3>& offsets) = 0;

    void Startup() override {
        start_ = getter_();
        // Waypoints are appended, so a second start must not add to the first list.
        offsets_.clear();
        BuildPath(offsets_);
    }

    // The loop number is not used: each loop plays the same path around the same start.
    void Render(int, double eased) override {
        // An overshooting ease would otherwise index outside the waypoints.
        const float e = std::clamp(static_cast<float>(eased), 0.0f, 1.0f);
        const int segments = static_cast<int>(offsets_.size()) - 1;
        if (segments < 1) {
            setter_(start_);
            return;
        }
        const float f = e * static_cast<float>(segments);
        // With 10 segments, progress 0.25 gives f = 2.5: segment 2, halfway along. At progress 1 f
        // is 10, so the limit picks segment 9 with a mix of 1, which lands on the last waypoint.
        const int i = std::min(static_cast<int>(f), segments - 1);
        setter_(start_ + glm::mix(offsets_[i], offsets_[i + 1], f - static_cast<float>(i)));
    }

    // Waypoints for the whole duration: so many a second, at least two.
    int Points(int perSecond) const {
        // The fraction is cut off: 10 a second over 0.25 seconds gives 2. The minimum of two
        // leaves at least one offset between the closing zeros, and keeps the punch's division by
        // n - 1 away from zero.
        return std::max(2, static_cast<int>(static_cast<float>(perSecond) * static_cast<float>(duration)));
    }

private:
    Getter<glm::vec3> getter_;
    Setter<glm::vec3> setter_;
    glm::vec3 start_{0};
    std::vector<glm::vec3> offsets_;
};

// Each offset is a random unit direction scaled by strength on each axis. The first is free; each
// later one swings back from the one before.
class ShakeTween final : public PathTween {
public:
    ShakeTween(TweenRunner& runner, Getter<glm::vec3> getter, Setter<glm::vec3> setter, float seconds,
               glm::vec3 strength, int vibrato, float randomness, bool fadeOut, std::function<float()> random)
        : PathTween(runner, std::move(getter), std::move(setter), seconds),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(std::clamp(randomness, 0.0f, 180.0f)),
          fadeOut_(fadeOut),
          random_(std::move(random)) {}

protected:
    // For n waypoints this draws 2 + 3 * (n - 2) random numbers, 11 for n = 5. Changing their
    // number or order changes what a seeded runner gives to everything after it.
    void BuildPath(std::vector<glm::vec3>& offsets) override {
        const int n = Points(vibrato_);
        offsets.push_back(glm::vec3(0));
        glm::vec3 dir = RandomDirection();
        for (int i = 1; i < n; ++i) {
            if (i > 1) {
                // Swing back, turned off the straight line by up to `randomness` degrees.
                const glm::vec3 axis = glm::cross(dir, RandomDirection());
                const float turn = glm::radians((Random() * 2 - 1) * randomness_);
                dir = -dir;
                // When the two directions are nearly parallel there is no axis to normalize, and
                // the swing goes straight back.
                if (glm::length(axis) > 1e-4f) dir = glm::angleAxis(turn, glm::normalize(axis)) * dir;
            }
            // Falls in even steps: for n = 5 the factors are 0.8, 0.6, 0.4 and 0.2, then the
            // closing zero.
            const float fade = fadeOut_ ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
            offsets.push_back(dir * strength_ * fade);
        }
        offsets.push_back(glm::vec3(0));
    }

private:
    float Random() { return random_ ? random_() : runner->NextRandom(); }
    glm::vec3 RandomDirection() {
        // An even height and an even angle spread the directions evenly over the sphere, without
        // crowding at the poles.
        const float z = Random() * 2 - 1;
        const float phi = Random() * 2 * std::numbers::pi_v<float>;
        // The floor at 0 keeps sqrt from giving NaN when z strays outside -1..1.
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        return {r * std::cos(phi), r * std::sin(phi), z};
    }

    glm::vec3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::function<float()> random_;
};

class PunchTween final : public PathTween {
public:
    PunchTween(TweenRunner& runner, Getter<glm::vec3> getter, Setter<glm::vec3> setter, float seconds, glm::vec3 punch,
               int vibrato, float elasticity)
        : PathTween(runner, std::move(getter), std::move(setter), seconds),
          punch_(punch),
          vibrato_(vibrato),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

protected:
    // Odd waypoints go along the punch and even ones against it, scaled by elasticity. For n = 5
    // and elasticity 1 the factors are 1, -0.75, 0.5, -0.25, then 0. Unlike the shake's, the first
    // is at full strength. With elasticity 0 the even ones rest on the start.
    void BuildPath(std::vector<glm::vec3>& offsets) override {
        const int n = Points(vibrato_);
        offsets.push_back(glm::vec3(0));
        for (int i = 1; i < n; ++i) {
            const float fade = static_cast<float>(n - i) / static_cast<float>(n - 1);
            offsets.push_back(punch_ * fade * (i % 2 == 1 ? 1.0f : -elasticity_));
        }
        offsets.push_back(glm::vec3(0));
    }

private:
    glm::vec3 punch_;
    int vibrato_;
    float elasticity_;
};

// A straight move from start to end with the arcs added on top in y, so the two ends may differ in
// height.
class JumpTween final : public detail::TweenCore {
public:
    JumpTween(TweenRunner& runner, Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 endValue, float power,
              int jumps, float seconds)
        : TweenCore(runner),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          endArg_(endValue),
          power_(power),
          jumps_(std::max(1, jumps)) {
        duration = seconds;
    }

protected:
    void Startup() override {
        start_ = getter_();
        end_ = relative ? start_ + endArg_ : endArg_;
    }

    void Render(int, double eased) override {
        const float e = static_cast<float>(eased);
        // The straight part follows an overshooting ease past the end, while the arcs below use
        // clamped progress and stay on the ground there.
        glm::vec3 p = start_ + (end_ - start_) * e;
        // Each jump is a parabola over its share of the way, peaking at power.
        const float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(jumps_);
        const float f = x >= static_cast<float>(jumps_) ? 0.0f : x - std::floor(x);
        // f * (1 - f) peaks at 0.25, hence the 4. With 2 jumps, progress 0.25 gives f = 0.5 and
        // full power; progress 0.5 gives f = 0, a landing.
        p.y += power_ * 4 * f * (1 - f);
        setter_(p);
    }

private:
    Getter<glm::vec3> getter_;
    Setter<glm::vec3> setter_;
    glm::vec3 endArg_;
    float power_;
    int jumps_;
    glm::vec3 start_{0};
    glm::vec3 end_{0};
};

template <class T>
Tween MakeValue(Getter<T> getter, Setter<T> setter, T endValue, float duration) {
    // Read once, so the runner the record points to is also the one that owns it.
    TweenRunner& runner = TweenRunner::Current();
    return Tween(
        runner.Add(std::make_unique<ValueTween<T>>(runner, std::move(getter), std::move(setter), endValue, duration)));
}

}  // namespace

// A lambda gives a template no T to deduce from a std::function parameter, so each type has its
// own overload.
Tween To(Getter<float> getter, Setter<float> setter, float endValue, float duration) {
    return MakeValue(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(Getter<glm::vec2> getter, Setter<glm::vec2> setter, glm::vec2 endValue, float duration) {
    return MakeValue(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 endValue, float duration) {
    return MakeValue(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(Getter<glm::vec4> getter, Setter<glm::vec4> setter, glm::vec4 endValue, float duration) {
    return MakeValue(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(Getter<glm::quat> getter, Setter<glm::quat> setter, glm::quat endValue, float duration) {
    return MakeValue(std::move(getter), std::move(setter), endValue, duration);
}

// The getter just returns the captured start, so this runs as an ordinary value tween.
Tween Float(float from, float to, float duration, Setter<float> onValue) {
    return MakeValue<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween DelayedCall(float seconds, TweenCallback callback) {
    TweenRunner& runner = TweenRunner::Current();
    return Tween(runner.Add(std::make_unique<CallTween>(runner, seconds, std::move(callback))));
}

::clackrun::Sequence Sequence() {
    TweenRunner& runner = TweenRunner::Current();
    // The qualified name is needed: within this namespace a plain Sequence is this function, not
    // the class.
    return ::clackrun::Sequence(runner.Add(std::make_unique<detail::SequenceCore>(runner)));
}

Tween Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration, glm::vec3 strength, int vibrato,
            float randomness, bool fadeOut, std::function<float()> random) {
    TweenRunner& runner = TweenRunner::Current();
    return Tween(runner.Add(std::make_unique<ShakeTween>(runner, std::move(getter), std::move(setter), duration,
                                                         strength, vibrato, randomness, fadeOut, std::move(random))));
}

Tween Jump(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 endValue, float jumpPower, int numJumps,
           float duration) {
    TweenRunner& runner = TweenRunner::Current();
    return Tween(runner.Add(std::make_unique<JumpTween>(runner, std::move(getter), std::move(setter), endValue,
                                                        jumpPower, numJumps, duration)));
}

Tween Punch(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 punch, float duration, int vibrato,
            float elasticity) {
    TweenRunner& runner = TweenRunner::Current();
    // The record takes duration before punch, the other way round from this function's own
    // parameters.
    return Tween(runner.Add(std::make_unique<PunchTween>(runner, std::move(getter), std::move(setter), duration, punch,
                                                         vibrato, elasticity)));
}

// Reaches only tweens in the runner that is current now; those made under another runner are not
// found.
int Kill(const Object& target, bool complete) {
    return TweenRunner::Current().Kill(target, complete);
}
int Kill(const TweenId& id, bool complete) {
    return TweenRunner::Current().Kill(id, complete);
}
int KillAll(bool complete) {
    return TweenRunner::Current().KillAll(complete);
}
bool IsTweening(const Object& target) {
    return TweenRunner::Current().IsTweening(target);
}
bool IsTweening(const TweenId& id) {
    return TweenRunner::Current().IsTweening(id);
}

}  // namespace clackrun::Tweens
