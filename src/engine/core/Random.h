#pragma once
// Deterministic pseudo-random numbers. The game draws from the one shared
// generator behind `Random`, so a run with the same seed and inputs repeats;
// tools and bakes that must not disturb it make their own RandomGenerator.
#include <cstdint>

#include "engine/core/Math.h"

namespace clackrun {

// The whole state of a generator; copy it out and back to replay a sequence.
struct RandomState {
    uint32_t s[4] = {0, 0, 0, 0};
    friend bool operator==(const RandomState&, const RandomState&) = default;
};

// xoshiro128** seeded through splitmix; small, fast and the same on every platform.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    RandomState State() const { return state_; }
    void SetState(const RandomState& state);

    // 32 random bits.
    uint32_t NextBits();
    // A uniform real in [0, 1]: both 0 and 1 can occur.
    float Value() { return BitsToValue(NextBits()); }
    // The real that 32 drawn bits map to: 0 for all zeros, 1 for all ones.
    static float BitsToValue(uint32_t bits);
    // A uniform real between a and b, both included (either order).
    float Range(float a, float b);
    // A uniform integer in [a, b - 1]; a when b <= a.
    int Range(int a, int b);
    // A uniform point of the unit disc.
    Vec2 InsideUnitCircle();
    // A uniform point of the unit ball.
    Vec3 InsideUnitSphere();
    // A uniform direction.
    Vec3 OnUnitSphere();
    // A uniform rotation.
    Quat RotationUniform();

private:
    RandomState state_;
};

// The shared generator. Seeded with 0 at start-up until the host seeds it.
class Random {
public:
    static void Seed(uint64_t seed) { generator_.Seed(seed); }
    static RandomState State() { return generator_.State(); }
    static void SetState(const RandomState& state) { generator_.SetState(state); }
    static RandomGenerator& Generator() { return generator_; }

    static float Value() { return generator_.Value(); }
    static float Range(float a, float b) { return generator_.Range(a, b); }
    static int Range(int a, int b) { return generator_.Range(a, b); }
    static Vec2 InsideUnitCircle() { return generator_.InsideUnitCircle(); }
    static Vec3 InsideUnitSphere() { return generator_.InsideUnitSphere(); }
    static Vec3 OnUnitSphere() { return generator_.OnUnitSphere(); }
    static Quat RotationUniform() { return generator_.RotationUniform(); }

private:
    static inline RandomGenerator generator_{0};
};

}  // namespace clackrun
