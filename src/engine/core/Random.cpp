/*
 * Turns one stream of 32-bit words into floats, integers, points, directions and rotations.
 * Seeding or restoring fills four words of state, and NextBits advances them for every draw made
 * here. A sequence therefore repeats only if the same calls are made in the same order from the
 * same state. The float, point and rotation helpers use a fixed number of draws, while the integer
 * Range may use none or several.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace clackrun {

namespace {
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    // SplitMix advances x, so the two calls give different halves of the state.
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    state_ = {{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
               static_cast<uint32_t>(b >> 32)}};
    if (state_ == RandomState{}) state_.s[0] = 1;  // the all-zero state would repeat forever
}

void RandomGenerator::SetState(const RandomState& state) {
    state_ = state;
    if (state_ == RandomState{}) state_.s[0] = 1;
}

uint32_t RandomGenerator::NextBits() {
    uint32_t* s = state_.s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes; the steps below read each other's new values, so their order
    // fixes the sequence.
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomGenerator::BitsToValue(uint32_t bits) {
    // 24 bits over 2^24 - 1 steps, so 0 and 1 are both reachable and every step is exact.
    constexpr float kSteps = 16777215.0f;
    return static_cast<float>(bits >> 8) / kSteps;
}

float RandomGenerator::Range(float a, float b) {
    float t = Value();
    float v = a * (1.0f - t) + b * t;  // exactly a at 0 and b at 1
    // Rounding in the blend could step just outside the ends.
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

int RandomGenerator::Range(int a, int b) {
    if (b <= a) return a;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Multiply-shift with rejection of the short tail, so every value is equally likely.
    uint64_t m = static_cast<uint64_t>(NextBits()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for a span of 6 it is 4, so low words 0 to 3 are redrawn.
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextBits()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

Vec2 RandomGenerator::InsideUnitCircle() {
    float angle = Value() * 2.0f * Math::kPi;
    // The square root spreads points by area: a quarter of the draws fall within radius 0.5.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 RandomGenerator::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Value() * 2.0f * Math::kPi;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 RandomGenerator::InsideUnitSphere() {
    Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Quat RandomGenerator::RotationUniform() {
    float u1 = Value(), u2 = Value() * 2.0f * Math::kPi, u3 = Value() * 2.0f * Math::kPi;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace clackrun
